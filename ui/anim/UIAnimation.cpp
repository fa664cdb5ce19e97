/*
 * Turns show and hide requests into animator flags and runs the stored callback when the clip's
 * end event comes back through AnimationBase. Without an animator, the same completion methods are
 * called a frame later, so callers follow one path in both cases.
 */
#include "ui/anim/UIAnimation.h"

#include "engine/GameObject.h"
#include "engine/Log.h"

using common::animation::AnimationBase;

void UIAnimation::PlayEnableAnimation() { SetFlags(true); }

void UIAnimation::PlayDisableAnimation() { SetFlags(false); }

// After a show with the ShowHide controller, setting the hide flag enters Disable while both flags
// are on; the show flag must then go off, or the next evaluation would return to Enable.
void UIAnimation::SetFlags(bool enable) {
  common::animation::Animator* animator = Animator();
  if (!animator) {
    CompleteWithoutAnimator(enable);
    return;
  }
  if (enable) {
    animator->SetBool(EnableFlag, true);
    animator->SetBool(DisableFlag, false);
  } else {
    animator->SetBool(DisableFlag, true);
    animator->SetBool(EnableFlag, false);
  }
}

void UIAnimation::CompleteWithoutAnimator(bool enable) {
  engine::Log::Warning("UIAnimation: no animator on " + gameObject()->Name());
  // Drops a completion still pending, so a show followed at once by a hide reports just the hide.
  _fallback.Dispose();
  engine::Ref<UIAnimation> self(this);
  _fallback = engine::rx::NextFrame([self, enable] {
                if (!self) return;
                if (enable)
                  self->EnableAnimationComplete();
                else
                  self->DisableAnimationOnComplete();
              }).AddTo(this);
}

void UIAnimation::EnableAnimationComplete() {
  if (_enableComplete) _enableComplete();
}

void UIAnimation::DisableAnimationOnComplete() {
  // The callback stays stored and runs again on later hides until it is replaced.
  if (_disableComplete) _disableComplete();
}

bool UIAnimation::IsEnableAnimationCompleted() {
  common::animation::Animator* animator = Animator();
  return animator && animator->GetBool(EnableFlag);
}

bool UIAnimation::IsDisableAnimationCompleted() {
  common::animation::Animator* animator = Animator();
  return animator && animator->GetBool(DisableFlag);
}
