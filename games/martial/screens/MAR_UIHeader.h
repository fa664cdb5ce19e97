#pragma once
#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine::ui {
class Text;
}

namespace martial {

// A small title plate that spins in from a square and widens to show its label.
class MAR_UIHeader : public engine::Behaviour {
 public:
  static constexpr float Width = 280;
  static constexpr float Height = 40;

  void SetLabel(const std::string& text);
  void SetActive(bool on);
  void Show(std::function<void()> action, float duration);
  void Hide(std::function<void()> action, float duration);

  static MAR_UIHeader* Build(engine::GameObject* parent, engine::Vec2 pos);
  // A full-screen screen's title at its top, hidden: the plate keeps its own size and spins
  // inside a holder that draws it at the size of the screen's other parts.
  static MAR_UIHeader* BuildTitle(engine::GameObject* screen);
  static constexpr float TitleScale = 2;

  engine::Ref<engine::ui::Text> label;
};

}  // namespace martial
