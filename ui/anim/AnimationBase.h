#pragma once
#include <string_view>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "ui/anim/Animator.h"

namespace common::animation {

// Drives the animator of its own object, found on first use.
class AnimationBase : public engine::Behaviour, public IAnimationEventReceiver {
 public:
  static constexpr std::string_view EnableFlag = "play_enable_animation";
  static constexpr std::string_view DisableFlag = "play_disable_animation";
  // The clips' end events call these functions by name.
  static constexpr std::string_view EnableCompleteEvent = "EnableAnimationComplete";
  static constexpr std::string_view DisableCompleteEvent = "DisableAnimationOnComplete";

  // Null when the object has no animator (looked up again on the next use).
  animation::Animator* Animator();

  void OnAnimationEvent(std::string_view function) override;

 protected:
  engine::Ref<animation::Animator> _animator;
};

}  // namespace common::animation
