/*
 * Fades a screen through the alpha of its canvas group, which is added on first need. Show
 * switches the object on before its fade, Hide switches it off after. Both first kill the group's
 * running tweens, so an unfinished Hide cannot switch off a screen that has since been shown.
 */
#include "games/martial/screens/MAR_UIBase.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UITween.h"
#include "games/martial/core/MAR_Util.h"
#include "games/martial/screens/MAR_UIController.h"

namespace martial {

engine::ui::CanvasGroup* MAR_UIBase::canvasGroup() {
  auto* group = gameObject()->GetComponent<engine::ui::CanvasGroup>();
  return group ? group : gameObject()->AddComponent<engine::ui::CanvasGroup>();
}

void MAR_UIBase::Init() {
  ui = MAR_UIController::Instance();
  util = MAR_Util::Instance();
  Hide(nullptr, 0);
}

void MAR_UIBase::Show(std::function<void()> action, float duration) {
  auto* group = canvasGroup();
  engine::Tween::KillTweensOf(group);
  gameObject()->SetActive(true);
  engine::ui::UITween::Fade(group, 1, duration)
      .SetEase(engine::Ease::InQuad)
      .OnComplete([action = std::move(action)] { Run(action); });
}

void MAR_UIBase::Hide(std::function<void()> action, float duration) {
  auto* group = canvasGroup();
  engine::Tween::KillTweensOf(group);
  if (duration > 0) {
    // The screen may be destroyed during the fade, so it is held by a checked reference; the
    // completion runs in either case.
    engine::Ref<MAR_UIBase> self(this);
    engine::ui::UITween::Fade(group, 0, duration)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete([self, action = std::move(action)] {
          if (self) self->gameObject()->SetActive(false);
          Run(action);
        });
    return;
  }
  // Setting alpha to 0 here lets the next Show fade in from nothing.
  group->alpha = 0;
  gameObject()->SetActive(false);
  Run(action);
}

void MAR_UIBase::DOKill() { engine::Tween::KillTweensOf(canvasGroup()); }

}  // namespace martial
