#pragma once
#include "engine/GameObject.h"
#include "ui/anim/Animator.h"

namespace common::animation {

// How the shared show and hide clips move a view.
enum class UIAnimationLook {
  Fade,  // opacity only
  Pop,   // opacity, and a scale that grows to full size with a small overshoot
};

// The animator controllers of the shared UI animations: an idle state (the object as built),
// a show clip and a hide clip whose ends fire the completion events. The clips fade the
// object's canvas group, which the hide clip also stops from catching pointers.
class UIAnimationControllers {
 public:
  static constexpr float kDefaultSeconds = 0.3f;
  static constexpr const char* IdleState = "Idle";
  static constexpr const char* EnableState = "Enable";
  static constexpr const char* DisableState = "Disable";

  // For UIAnimation: each flag, when on, plays its clip.
  static AnimatorControllerPtr ShowHide(UIAnimationLook look = UIAnimationLook::Pop,
                                        float showSeconds = kDefaultSeconds,
                                        float hideSeconds = kDefaultSeconds);
  // For UILoadingBar: the show clip plays while only "play_enable_animation" is on, the hide
  // clip once "play_disable_animation" is on.
  static AnimatorControllerPtr LoadingBar(float showSeconds = kDefaultSeconds,
                                          float hideSeconds = kDefaultSeconds);
  // Gives the object an animator with the controller, and the canvas group its clips fade.
  static Animator* Attach(engine::GameObject* object, AnimatorControllerPtr controller);

 private:
  static AnimationClip ShowClip(UIAnimationLook look, float seconds);
  static AnimationClip HideClip(UIAnimationLook look, float seconds);
};

}  // namespace common::animation
