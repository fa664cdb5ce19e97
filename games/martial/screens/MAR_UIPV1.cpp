/*
 * Runs an endless loop of delayed calls: Start schedules Reset, Reset schedules Show, Show
 * schedules Jump, and the end of Jump's logo turn schedules Reset again. Reset puts back whatever
 * Jump leaves changed, so each round starts from the same picture. The delayed steps hold a Ref
 * and test it first, because the object may be gone by then. With Reset at 0 s, Show comes at 3 s,
 * Jump at 4.5 s and the next Reset at 8.6 s.
 */
#include "games/martial/screens/MAR_UIPV1.h"

#include <array>

#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITween.h"
#include "games/martial/screens/MAR_UILogo.h"
#include "games/martial/screens/MAR_UIMotion.h"
#include "games/martial/screens/MAR_UIPuppet.h"
#include "games/martial/sound/MAR_SoundManager.h"

namespace martial {

namespace {
using engine::Ease;
using engine::Tween;
using engine::ui::RectTransform;
using engine::ui::UITween;
// Scales the logo box and the figures, and also the corner margins, so 200 becomes 300 and 20
// becomes 30.
constexpr float kBoxScale = 1.5f;
// Z angles by corner, in the order of the position tables: top left, top right, bottom left,
// bottom right. They turn each figure's head towards the centre.
constexpr std::array<float, 4> kTurns{-135, 135, -45, 45};
}  // namespace

void ResetPromoPlayback(engine::GameObject* any) {
  any->world().SetTargetFrameRate(60);
  if (MAR_SoundManager* sound = MAR_SoundManager::Instance())
    sound->SetSEVolume(MAR_SoundManager::MaxVolume, 0);
}

engine::Vec2 MAR_UIPV1::Size() const {
  const auto r = RectTransform::Of(gameObject())->rect();
  return {r.width, r.height};
}

// Takes i from 0 to 3 without a check, so callers bound their loops by 4. For a 1920 x 1080 rect
// the margin is 300 and corner 0 gives (-960 - 300, 540 + 300) = (-1260, 840).
engine::Vec2 MAR_UIPV1::OutsidePosition(int i) const {
  const engine::Vec2 size = Size();
  const float m = 200 * kBoxScale, w = size.x / 2, h = size.y / 2;
  const std::array<engine::Vec2, 4> at{{{-w - m, h + m}, {w + m, h + m}, {-w - m, -h - m}, {w + m, -h - m}}};
  return at[i];
}

// Uses the same corner order, but 30 units inside the edge: corner 0 of a 1920 x 1080 rect gives
// (-930, 510).
engine::Vec2 MAR_UIPV1::InsidePosition(int i) const {
  const engine::Vec2 size = Size();
  const float s = 20 * kBoxScale, w = size.x / 2, h = size.y / 2;
  const std::array<engine::Vec2, 4> at{{{s - w, h - s}, {w - s, h - s}, {s - w, s - h}, {w - s, s - h}}};
  return at[i];
}

void MAR_UIPV1::Start() {
  if (uiLogo) uiLogo->Init();
  engine::Ref<MAR_UIPV1> self(this);
  Tween::DelayedCall(StartDelay, [self] { if (self) self->Reset(); }, true)
      .SetTarget(engine::Ref<engine::Object>(gameObject()));
}

void MAR_UIPV1::Reset() {
  ResetPromoPlayback(gameObject());
  uiLogo->Reset();
  engine::GameObject* box = logoBox->gameObject();
  // A scale or turn still running on the box would overwrite the values set next.
  Tween::KillTweensOf(box);
  SetScale(box, kBoxScale);
  box->transform().SetLocalEulerAngles({0, 0, 0});
  for (size_t i = 0; i < uiPuppetList.size() && i < 4; ++i) {
    MAR_UIPuppet* figure = uiPuppetList[i].Get();
    if (!figure) continue;
    // Jump's delayed call and scale tween belong to the game object, while the moves belong to its
    // RectTransform, so both targets have to be cleared.
    Tween::KillTweensOf(figure->gameObject());
    Tween::KillTweensOf(RectTransform::Of(figure->gameObject()));
    MAR_UIRoleView role;
    role.team = static_cast<uint8_t>(i + 1);
    figure->Reset(role);
    // Jump deactivates a figure when its leap ends, so a new round has to switch it on again.
    figure->gameObject()->SetActive(true);
    SetScale(figure->gameObject(), kBoxScale);
    figure->SetAnchoredPosition(OutsidePosition(static_cast<int>(i)));
    figure->gameObject()->transform().SetLocalEulerAngles({0, 0, kTurns[i]});
  }
  engine::Ref<MAR_UIPV1> self(this);
  Tween::DelayedCall(3, [self] { if (self) self->Show(); }, true)
      .SetTarget(engine::Ref<engine::Object>(gameObject()));
}

void MAR_UIPV1::Show() {
  uiLogo->Show(nullptr, 0.2f);
  engine::Ref<MAR_UIPV1> self(this);
  Tween::DelayedCall(
      0.9f,
      [self] {
        if (!self) return;
        for (size_t i = 0; i < self->uiPuppetList.size() && i < 4; ++i)
          if (MAR_UIPuppet* figure = self->uiPuppetList[i].Get())
            // A plain move: the figure's home stays outside its corner.
            UITween::AnchorPos(RectTransform::Of(figure->gameObject()),
                               self->InsidePosition(static_cast<int>(i)), 0.2f)
                .SetEase(Ease::OutBack)
                .SetUpdate(true);
        // Counts from the start of the 0.2 s pop, which leaves the figures about 0.4 s at rest
        // before they jump.
        Tween::DelayedCall(0.6f, [self] { if (self) self->Jump(); }, true)
            .SetTarget(engine::Ref<engine::Object>(self->gameObject()));
      },
      true)
      .SetTarget(engine::Ref<engine::Object>(gameObject()));
}

void MAR_UIPV1::Jump() {
  // Landing points and final scales by corner. Later figures grow larger, and the fourth lands on
  // the exact centre at 7.5.
  const std::array<engine::Vec2, 4> to{{{100, -100}, {-100, -100}, {100, 100}, {0, 0}}};
  const std::array<float, 4> scale{6, 6.5f, 7, 7.5f};
  for (size_t i = 0; i < uiPuppetList.size() && i < 4; ++i) {
    MAR_UIPuppet* figure = uiPuppetList[i].Get();
    if (!figure) continue;
    engine::Ref<MAR_UIPuppet> ref(figure);
    // Staggers the leaps at 0, 0.2, 0.4 and 0.6 s, so the last one ends at 1.0 s.
    const float delay = 0.2f * static_cast<float>(i);
    const engine::Vec2 target = to[i];
    const float grow = scale[i];
    Tween::DelayedCall(
        delay,
        [ref, target, grow] {
          if (!ref) return;
          ref->Wriggle(nullptr, -1, 0.4f);
          UITween::AnchorPos(RectTransform::Of(ref->gameObject()), target, 0.4f)
              .SetEase(Ease::InQuad)
              .SetUpdate(true);
          Tween::Scale(ref->gameObject(), grow, 0.4f)
              .SetEase(Ease::InQuad)
              .SetUpdate(true)
              .OnComplete([ref] {
                if (!ref) return;
                // Ends the endless Wriggle and puts the limbs at rest. It also snaps the figure
                // back to its home, which goes unseen because the figure is hidden right after.
                ref->Idle(nullptr, 0);
                ref->gameObject()->SetActive(false);
              });
        },
        true)
        .SetTarget(engine::Ref<engine::Object>(figure->gameObject()));
  }
  engine::GameObject* box = logoBox->gameObject();
  // Ends at 0.4 + 0.7 = 1.1 s, the same moment as the turn below (0.6 + 0.5), so the turn's
  // completion can stand for the end of the whole jump.
  Tween::Scale(box, 8.0f, 0.7f).SetEase(Ease::InExpo).SetDelay(0.4f).SetUpdate(true);
  engine::Ref<MAR_UIPV1> self(this);
  Tween::LocalRotate(box, {0, 0, -25}, 0.5f)
      .SetEase(Ease::InQuad)
      .SetDelay(0.6f)
      .SetUpdate(true)
      .OnComplete([self] {
        if (!self) return;
        Tween::DelayedCall(3, [self] { if (self) self->Reset(); }, true)
            .SetTarget(engine::Ref<engine::Object>(self->gameObject()));
      });
}

}  // namespace martial
