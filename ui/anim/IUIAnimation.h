#pragma once

namespace common::animation {

// A show and hide animation that code starts and the clips end.
class IUIAnimation {
 public:
  virtual ~IUIAnimation() = default;
  virtual void PlayEnableAnimation() = 0;
  virtual void PlayDisableAnimation() = 0;
  // Targets of the clips' end events.
  virtual void EnableAnimationComplete() = 0;
  virtual void DisableAnimationOnComplete() = 0;
};

}  // namespace common::animation
