/*
 * Loops a logo sequence: Start schedules Reset, Reset schedules Show 3 s later, and the end of
 * Show's sequence calls Reset again. The bursts come at 0, 0.6 and 1.2 s, then 10 s of growth and
 * a 3 s hold, so a full round takes 17.2 s.
 */
#include "games/martial/screens/MAR_UIPV3.h"

#include "engine/ui/RectTransform.h"
#include "games/martial/screens/MAR_UILogo.h"
#include "games/martial/screens/MAR_UIMotion.h"
#include "games/martial/screens/MAR_UIPV1.h"

namespace martial {

namespace {
using engine::Ease;
using engine::Tween;
}  // namespace

void MAR_UIPV3::Start() {
  if (uiLogo) uiLogo->Init();
  engine::Ref<MAR_UIPV3> self(this);
  Tween::DelayedCall(StartDelay, [self] { if (self) self->Reset(); }, true)
      .SetTarget(engine::Ref<engine::Object>(gameObject()));
}

void MAR_UIPV3::Reset() {
  ResetPromoPlayback(gameObject());
  uiLogo->Reset();
  engine::Ref<MAR_UIPV3> self(this);
  Tween::DelayedCall(3, [self] { if (self) self->Show(); }, true)
      .SetTarget(engine::Ref<engine::Object>(gameObject()));
}

void MAR_UIPV3::Show() {
  engine::GameObject* box = logoBox->gameObject();
  Tween::KillTweensOf(box);
  engine::Ref<MAR_UIPV3> self(this);
  // Builds a callback for one burst, with its scale and tilt captured by value because it runs
  // long after Show has returned.
  auto burst = [self](float scale, float angle) {
    return [self, scale, angle] {
      if (!self) return;
      engine::GameObject* b = self->logoBox->gameObject();
      SetScale(b, scale);
      b->transform().SetLocalEulerAngles({0, 0, angle});
      // Resetting first lets each burst replay the logo's entrance.
      self->uiLogo->Reset();
      self->uiLogo->Show(nullptr, 0.2f);
    };
  };
  engine::Sequence seq = engine::Sequence::Create();
  seq.AppendCallback(burst(3, -30))
      .AppendInterval(0.6f)
      .AppendCallback(burst(4, 30))
      .AppendInterval(0.6f)
      .AppendCallback(burst(1.5f, 0))
      .Append(Tween::Scale(box, 2.0f, 10).SetEase(Ease::Linear))
      .AppendInterval(3)
      .AppendCallback([self] {
        if (self) self->Reset();
      });
  // With the box as its target, the sequence is covered by the KillTweensOf(box) at the top of the
  // next Show.
  seq.SetUpdate(true).SetTarget(engine::Ref<engine::Object>(box));
}

}  // namespace martial
