/*
 * Starts once after StartDelay and then runs on endless tweens, with no further calls between the
 * figures and the logo. They keep time because both use DanceDuration.
 */
#include "games/martial/screens/MAR_UIPV4.h"

#include "engine/ui/RectTransform.h"
#include "games/martial/screens/MAR_UIMotion.h"
#include "games/martial/screens/MAR_UIPV1.h"
#include "games/martial/screens/MAR_UIPuppet.h"

namespace martial {

namespace {
using engine::Ease;
using engine::Tween;
}  // namespace

void MAR_UIPV4::Start() {
  engine::Ref<MAR_UIPV4> self(this);
  Tween::DelayedCall(StartDelay, [self] { if (self) self->Reset(); }, true)
      .SetTarget(engine::Ref<engine::Object>(gameObject()));
}

void MAR_UIPV4::Reset() {
  ResetPromoPlayback(gameObject());
  for (size_t i = 0; i < uiPuppetList.size(); ++i) {
    MAR_UIPuppet* figure = uiPuppetList[i].Get();
    if (!figure) continue;
    MAR_UIRoleView role;
    role.team = static_cast<uint8_t>(i + 1);
    figure->Reset(role);
    figure->Dance(nullptr, -1, DanceDuration);
  }
  engine::GameObject* logo = kestronaLogo->gameObject();
  Tween::KillTweensOf(logo);
  SetScale(logo, 1);
  // Grows for one leg and shrinks for the next, just as Dance sends the figures up and down, so
  // the logo swells as they rise.
  Tween::Scale(logo, 1.1f, DanceDuration)
      .SetEase(Ease::OutExpo)
      .SetLoops(-1, engine::LoopType::Yoyo)
      .SetUpdate(true);
}

}  // namespace martial
