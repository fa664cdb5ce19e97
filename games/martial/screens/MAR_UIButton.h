#pragma once
#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace martial {

// A button's animated front: a press pops it from 0.7, flashes its colour and plays its sound,
// with the martial input gate closed until the pop ends.
class MAR_UIButton : public engine::Behaviour {
 public:
  virtual void AddEventListener(std::function<void()> action);
  void OnClick(std::function<void()> action, float duration);
  bool interactable() const;
  void SetInteractable(bool on);
  void SetLabel(const std::string& text);
  void SetActive(bool on);
  void Show(std::function<void()> action, float duration);
  void Hide(std::function<void()> action, float duration);
  // The colour the flash returns to: the image's colour, or all zeros without an image.
  void CaptureDefaultColor();

  // A rounded button of `size` in `color` with a label, at `pos` under parent.
  static MAR_UIButton* Build(engine::GameObject* parent, const std::string& name,
                             const std::string& label, engine::Color color, engine::Vec2 pos,
                             engine::Vec2 size, float fontSize = 44);

  engine::Ref<engine::ui::Button> button;
  engine::Ref<engine::ui::Text> label;
  std::string seName = "Se_Click";
  engine::Color defaultColor{0, 0, 0, 0};

 protected:
  void Awake() override { CaptureDefaultColor(); }
  engine::ui::Image* image() const;
  std::vector<engine::Connection> _clickListeners;
};

}  // namespace martial
