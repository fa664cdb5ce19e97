/*
 * Fades a menu's canvas group in or out and switches its input and its object along with it.
 * Showing activates the object before the fade, and hiding deactivates it after. Both stop the
 * group's running tween first, so the latest call decides the outcome.
 */
#include "games/whiteboard/menu/WBSelectMenuBase.h"

#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UITween.h"

namespace whiteboard {

engine::ui::CanvasGroup* WBSelectMenuBase::Group() {
  auto* group = GetComponent<engine::ui::CanvasGroup>();
  return group ? group : gameObject()->AddComponent<engine::ui::CanvasGroup>();
}

void WBSelectMenuBase::Show(std::function<void()> onComplete) {
  gameObject()->SetActive(true);
  auto* group = Group();
  group->interactable = true;
  group->blocksRaycasts = true;
  // A fade-out still running would otherwise end by deactivating the menu just shown.
  engine::Tween::KillTweensOf(group);
  engine::ui::UITween::Fade(group, 1, FadeTime)
      .SetEase(engine::Ease::OutQuad)
      .OnComplete([onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
      });
}

void WBSelectMenuBase::Hide(std::function<void()> onComplete) {
  auto* group = Group();
  engine::Tween::KillTweensOf(group);
  engine::Ref<WBSelectMenuBase> self(this);
  engine::ui::UITween::Fade(group, 0, FadeTime)
      .SetEase(engine::Ease::OutQuad)
      .OnComplete([self, onComplete = std::move(onComplete)] {
        if (!self) return;
        auto* group = self->Group();
        group->interactable = false;
        group->blocksRaycasts = false;
        self->gameObject()->SetActive(false);
        // Runs after the deactivation, so a menu shown from here appears when this one is gone.
        if (onComplete) onComplete();
      });
}

}  // namespace whiteboard
