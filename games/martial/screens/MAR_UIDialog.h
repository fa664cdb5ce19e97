#pragma once
#include <functional>
#include <string>

#include "engine/Object.h"
#include "games/martial/screens/MAR_UIBase.h"

namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

namespace martial {

class MAR_UIButton;

// The martial message box: a text, and an OK button when it may be closed.
class MAR_UIDialog : public MAR_UIBase {
 public:
  static constexpr const char* TemplateName = "MAR_UIDialog";
  static constexpr float MinHeight = 100;
  static constexpr float MinHeightWithOk = 200;

  void Reset(const std::string& text, std::function<void()> okAction);
  void Show(std::function<void()> action, float duration) override;
  void Hide(std::function<void()> action, float duration) override;

  static engine::GameObject* Build(engine::GameObject* parent);

  engine::Ref<engine::ui::RectTransform> main;
  engine::Ref<engine::ui::Text> label;
  engine::Ref<MAR_UIButton> okButton;
};

}  // namespace martial
