/*
 * Gives views three ways to appear and go: at once, by fading a canvas group, or by dialog clips.
 * PlayDialog leaves activating and deactivating the object to its caller, while the other two do
 * it themselves. A missing group or dialog skips the effect but still runs the completion.
 */
#include "games/work_timer/views/WT_UIBase.h"

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/ui/UITween.h"
#include "ui/anim/UIAnimation.h"

namespace work_timer {

void WT_UIBase::Init() { gameObject()->SetActive(false); }

void WT_UIBase::Show(std::function<void()> onComplete) {
  gameObject()->SetActive(true);
  if (onComplete) onComplete();
}

void WT_UIBase::Hide(std::function<void()> onComplete) {
  gameObject()->SetActive(false);
  if (onComplete) onComplete();
}

void WT_UIBase::FadeIn(engine::ui::CanvasGroup* group, std::function<void()> onComplete) {
  gameObject()->SetActive(true);
  if (!group) {
    if (onComplete) onComplete();
    return;
  }
  group->interactable = false;
  // A fade-out still running would pull alpha the other way and deactivate the object at its end.
  engine::Tween::KillTweensOf(group);
  engine::Ref<engine::ui::CanvasGroup> target(group);
  engine::ui::UITween::Fade(group, 1, FadeSeconds)
      .OnComplete([target, onComplete = std::move(onComplete)] {
        if (target) target->interactable = true;
        if (onComplete) onComplete();
      });
}

void WT_UIBase::FadeOut(engine::ui::CanvasGroup* group, std::function<void()> onComplete) {
  if (!group) {
    gameObject()->SetActive(false);
    if (onComplete) onComplete();
    return;
  }
  // Input stays off after the fade; FadeIn turns it on again.
  group->interactable = false;
  engine::Tween::KillTweensOf(group);
  engine::Ref<WT_UIBase> self(this);
  engine::ui::UITween::Fade(group, 0, FadeSeconds)
      .OnComplete([self, onComplete = std::move(onComplete)] {
        if (self) self->gameObject()->SetActive(false);
        if (onComplete) onComplete();
      });
}

void WT_UIBase::PlayDialog(UIAnimation* bg, UIAnimation* dialog, bool show,
                           std::function<void()> done) {
  if (bg) {
    if (show)
      bg->PlayEnableAnimation();
    else
      bg->PlayDisableAnimation();
  }
  // The backdrop's clip is not waited for, so without a dialog the completion runs at once.
  if (!dialog) {
    if (done) done();
    return;
  }
  if (show) {
    // Set before the clip starts, so that its end finds this show's completion.
    dialog->_enableComplete = std::move(done);
    dialog->PlayEnableAnimation();
  } else {
    dialog->PlayDisableAnimation(std::move(done));
  }
}

}  // namespace work_timer
