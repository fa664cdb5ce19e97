/*
 * Plays the title's clips. Show completes at once, without waiting for its clip, while Hide waits
 * for the closing clip before it deactivates the object and completes; with no title set, Hide
 * falls back to the instant base version.
 */
#include "games/work_timer/views/WT_TitleLoadingView.h"

#include "engine/GameObject.h"
#include "ui/anim/UIAnimation.h"

namespace work_timer {

void WT_TitleLoadingView::Show(std::function<void()> onComplete) {
  gameObject()->SetActive(true);
  if (_uiTitle) _uiTitle->PlayEnableAnimation();
  if (onComplete) onComplete();
}

void WT_TitleLoadingView::Hide(std::function<void()> onComplete) {
  if (!_uiTitle) {
    WT_UIBase::Hide(std::move(onComplete));
    return;
  }
  engine::Ref<WT_TitleLoadingView> self(this);
  _uiTitle->PlayDisableAnimation([self, onComplete = std::move(onComplete)] {
    if (self) self->gameObject()->SetActive(false);
    if (onComplete) onComplete();
  });
}

}  // namespace work_timer
