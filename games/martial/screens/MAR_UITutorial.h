#pragma once
#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine::ui {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace martial {

class MAR_UIButton;
class MAR_UIGame;

// The tutorial's instruction box: a text in a box that fits it, a skip button, a check mark.
class MAR_UITutorial : public engine::Behaviour {
 public:
  static constexpr float MinHeight = 60;
  static constexpr float SlideX = 30;

  void Init(MAR_UIGame* uiGame);
  void ResetLocalize();
  void Reset(const std::string& str, bool skippable);
  void Show(std::function<void()> action, float duration);
  void Hide(std::function<void()> action, float duration, float delay);
  void CheckAndHide(std::function<void()> action, float duration);

  static MAR_UITutorial* Build(engine::GameObject* parent, engine::Vec2 pos, float width);

  engine::Ref<engine::ui::RectTransform> checkmark;
  engine::Ref<engine::ui::Text> label;
  engine::Ref<MAR_UIButton> skipButton;
  engine::Ref<engine::ui::CanvasGroup> group;
};

}  // namespace martial
