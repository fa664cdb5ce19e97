#pragma once
#include <string>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine::ui {
class Text;
}

namespace martial {

class MAR_StageObject;

// The number that pops out of an item worth more than one: it springs up, shrinks away and
// destroys itself after a second.
class MAR_PopLabel : public engine::Behaviour {
 public:
  static constexpr engine::Color OutlineColor{0.1f, 0.1f, 0.1f, 0.5f};
  static constexpr float GrowTime = 0.8f;
  static constexpr float ShrinkTime = 0.2f;

  engine::Color ColorStar{1, 0.85f, 0.1f, 1};
  engine::Color ColorClock{0.3f, 0.85f, 1, 1};

  // The world label that draws it, and what it shows.
  engine::Ref<engine::ui::Text> label;
  std::string text;
  engine::Color color = engine::Color::White();
  engine::Color outlineColor = OutlineColor;

  // "+3" in the star colour for a star worth 3, the clock colour for clocks, white otherwise.
  void Show(const MAR_StageObject& stageObject);
  void Show(const std::string& value);
};

}  // namespace martial
