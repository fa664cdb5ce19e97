/*
 * Finds the object's animator and passes the two end events of its clips on to the derived class's
 * IUIAnimation methods; other event names are ignored.
 */
#include "ui/anim/AnimationBase.h"

#include "engine/GameObject.h"
#include "ui/anim/IUIAnimation.h"

namespace common::animation {

animation::Animator* AnimationBase::Animator() {
  if (!_animator) _animator = GetComponent<animation::Animator>();
  return _animator.Get();
}

void AnimationBase::OnAnimationEvent(std::string_view function) {
  // This class does not derive from IUIAnimation, so the cast asks the complete object.
  auto* ui = dynamic_cast<IUIAnimation*>(this);
  if (!ui) return;
  if (function == EnableCompleteEvent)
    ui->EnableAnimationComplete();
  else if (function == DisableCompleteEvent)
    ui->DisableAnimationOnComplete();
}

}  // namespace common::animation
