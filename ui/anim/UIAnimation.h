#pragma once
#include <functional>

#include "engine/Timers.h"
#include "ui/anim/AnimationBase.h"
#include "ui/anim/IUIAnimation.h"

// Shows and hides its object through the animator's two flags; the clips' end events run the
// completions. Base of most game views and of the alerts.
class UIAnimation : public common::animation::AnimationBase,
                    public common::animation::IUIAnimation {
 public:
  // Flag "play_enable_animation" on, "play_disable_animation" off.
  void PlayEnableAnimation() final;
  // Flag "play_disable_animation" on, "play_enable_animation" off.
  void PlayDisableAnimation() final;
  // Plays the hide animation; `onComplete` runs once it has finished.
  void PlayDisableAnimation(std::function<void()> onComplete) {
    _disableComplete = std::move(onComplete);
    PlayDisableAnimation();
  }
  void EnableAnimationComplete() final;
  void DisableAnimationOnComplete() final;

  // The flags as last set (never cleared by the clips).
  bool IsEnableAnimationCompleted();
  bool IsDisableAnimationCompleted();

  std::function<void()> _enableComplete;
  std::function<void()> _disableComplete;

 private:
  void SetFlags(bool enable);
  // Without an animator there is nothing to play: the completion comes on the next frame so
  // that callers waiting for it go on.
  void CompleteWithoutAnimator(bool enable);

  engine::rx::Disposable _fallback;
};
