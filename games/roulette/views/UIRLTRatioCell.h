#pragma once
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace roulette {

// One choice of the ratio dialog: a number and a selected mark.
class UIRLTRatioCell : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> _selectedImage;
  engine::Ref<engine::ui::Text> _ratioText;
  engine::Ref<engine::ui::Button> _button;
  engine::Event<UIRLTRatioCell*> _onClick;

  void Init(int32_t ratio);
  int32_t Ratio() const { return _ratio; }
  bool IsSelected() const { return _selected; }
  void SetSelected(bool selected);

 private:
  int32_t _ratio = 1;
  bool _selected = false;
  engine::Connection _click;
};

}  // namespace roulette
