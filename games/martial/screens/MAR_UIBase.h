#pragma once
#include <functional>

#include "engine/Behaviour.h"

namespace engine::ui {
class CanvasGroup;
}

namespace martial {

class MAR_UIController;
class MAR_Util;

// The base of every martial screen: starts hidden, fades its canvas group in and out.
class MAR_UIBase : public engine::Behaviour {
 public:
  static constexpr float kDuration = 0.2f;

  virtual void Init();
  // Completes through the fade's tween even for duration 0 (on the tween's next frame).
  virtual void Show(std::function<void()> action, float duration);
  // Duration 0 hides and completes at once.
  virtual void Hide(std::function<void()> action, float duration);
  virtual void DOKill();

  engine::ui::CanvasGroup* canvasGroup();

  MAR_UIController* ui = nullptr;
  MAR_Util* util = nullptr;
};

// Runs an optional completion.
inline void Run(const std::function<void()>& action) {
  if (action) action();
}

}  // namespace martial
