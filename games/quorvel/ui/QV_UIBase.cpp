/*
 * Gives views two ways to show and hide: at once, by switching the object, or by a fade of the
 * canvas group's alpha. In the plain kind onComplete runs before Show or Hide returns, in the
 * fading kind at the end of the fade.
 */
#include "games/quorvel/ui/QV_UIBase.h"

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/ui/UITween.h"

namespace quorvel {

void QV_UIBase::Init() { gameObject()->SetActive(false); }

void QV_UIBase::Show(std::function<void()> onComplete) {
  gameObject()->SetActive(true);
  if (onComplete) onComplete();
}

void QV_UIBase::Hide(std::function<void()> onComplete) {
  gameObject()->SetActive(false);
  if (onComplete) onComplete();
}

// Looked up on first need, so Show and Hide also work on a view whose Init has not run.
engine::ui::CanvasGroup* QV_FadeView::EnsureGroup() {
  if (!_canvasGroup) {
    auto* group = GetComponent<engine::ui::CanvasGroup>();
    _canvasGroup = group ? group : gameObject()->AddComponent<engine::ui::CanvasGroup>();
  }
  return _canvasGroup.Get();
}

void QV_FadeView::Init() {
  auto* group = EnsureGroup();
  // A fade still running would go on changing alpha after it is set to 0 here.
  engine::Tween::KillTweensOf(group);
  group->alpha = 0;
  group->interactable = false;
  gameObject()->SetActive(false);
}

void QV_FadeView::Show(std::function<void()> onComplete) {
  gameObject()->SetActive(true);
  auto* group = EnsureGroup();
  group->interactable = false;
  // If a hide were left running, its end would switch the object off under a view that is being
  // shown.
  engine::Tween::KillTweensOf(group);
  engine::Ref<QV_FadeView> self(this);
  engine::ui::UITween::Fade(group, 1, FadeTime).OnComplete([self, onComplete] {
    if (!self) return;
    self->_canvasGroup->interactable = true;
    if (onComplete) onComplete();
  });
}

void QV_FadeView::Hide(std::function<void()> onComplete) {
  auto* group = EnsureGroup();
  group->interactable = false;
  engine::Tween::KillTweensOf(group);
  engine::Ref<QV_FadeView> self(this);
  engine::ui::UITween::Fade(group, 0, FadeTime).OnComplete([self, onComplete] {
    // When the view is gone, onComplete is dropped with it.
    if (!self) return;
    self->gameObject()->SetActive(false);
    if (onComplete) onComplete();
  });
}

}  // namespace quorvel
