#pragma once
#include <functional>

#include "engine/Behaviour.h"

namespace engine::ui {
class CanvasGroup;
}

namespace whiteboard {

// Base of the board's three menus: shown and hidden by fading its canvas group.
class WBSelectMenuBase : public engine::Behaviour {
 public:
  static constexpr float FadeTime = 0.2f;

  void Show(std::function<void()> onComplete = {});
  void Hide(std::function<void()> onComplete = {});

 protected:
  engine::ui::CanvasGroup* Group();
};

}  // namespace whiteboard
