/*
 * Starts a dialog's show animation and runs its close: latch, hide animation, OnHidden,
 * destruction.
 */
#include "games/roulette/views/RLTDialogBase.h"

#include "engine/GameObject.h"
#include "ui/anim/UIAnimation.h"

namespace roulette {

void RLTDialogBase::PlayShow() {
  if (_animation) _animation->PlayEnableAnimation();
}

void RLTDialogBase::Hide(bool confirmed) {
  if (_closing) return;
  _closing = true;
  // The animation may finish after the dialog is gone, hence the checked Ref.
  engine::Ref<RLTDialogBase> self(this);
  auto done = [self, confirmed] {
    if (!self) return;
    self->OnHidden(confirmed);
    engine::Destroy(self->gameObject());
  };
  if (_animation)
    _animation->PlayDisableAnimation(done);
  else
    done();
}

}  // namespace roulette
