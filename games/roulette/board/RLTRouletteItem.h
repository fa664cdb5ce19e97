#pragma once
#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace roulette {

// One sector of the wheel: a radial fill from its start to its end angle, and a label along
// its middle.
class RLTRouletteItem : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Image> _image;  // fills counter-clockwise from its own 0-degree line
  engine::Ref<engine::GameObject> _labelRoot;
  engine::Ref<engine::ui::Text> _label;

  void Init(int32_t id, float startAngle, float endAngle, engine::Color color,
            const std::string& label);

  int32_t Id() const { return _id; }
  float StartAngle() const { return _startAngle; }
  float EndAngle() const { return _endAngle; }
  const std::string& Text() const { return _text; }

 private:
  int32_t _id = 0;
  float _startAngle = 0;
  float _endAngle = 0;
  std::string _text;
};

}  // namespace roulette
