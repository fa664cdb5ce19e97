/*
 * Fades and scales a view with a single tween that runs from 0 to 1. Showing and hiding share Play
 * and differ in target values and callback. A new play kills the one that is running, and hiding
 * does not deactivate the object.
 */
#include "games/buzzer_quiz/views/BQViewAnimation.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace buzzer_quiz {

void BQViewAnimation::PlayEnableAnimation() {
  gameObject()->SetActive(true);
  Play(1, 1, _enableComplete);
}

void BQViewAnimation::PlayDisableAnimation() { Play(0, StartScale, _disableComplete); }

void BQViewAnimation::Play(float alpha, float scale, std::function<void()>& complete) {
  // Stopped before the current alpha and scale are read, so the old tween cannot write over the
  // new one.
  _tween.Kill();
  auto* group = GetComponent<engine::ui::CanvasGroup>();
  if (!group) group = gameObject()->AddComponent<engine::ui::CanvasGroup>();
  // Showing restarts from alpha 0 and StartScale. Hiding starts from the current look, so a view
  // at alpha 0.5 fades from 0.5.
  float fromAlpha = alpha > 0.5f ? 0.f : group->alpha;
  float fromScale = alpha > 0.5f ? StartScale : transform().LocalScale().x;
  group->alpha = fromAlpha;
  engine::Ref<BQViewAnimation> self(this);
  auto apply = [self, fromAlpha, alpha, fromScale, scale](float t) {
    if (!self) return;
    if (auto* g = self->GetComponent<engine::ui::CanvasGroup>())
      g->alpha = fromAlpha + (alpha - fromAlpha) * t;
    float s = fromScale + (scale - fromScale) * t;
    self->transform().SetLocalScale({s, s, 1});
  };
  apply(0);
  auto progress = std::make_shared<float>(0.f);
  // Takes the callback out of the member, so a later play does not run it again.
  std::function<void()> done = std::exchange(complete, {});
  _tween = engine::Tween::To(
               engine::Ref<engine::Object>(this), [progress] { return *progress; },
               [progress, apply](float t) {
                 *progress = t;
                 apply(t);
               },
               1.f, Duration)
               .OnComplete([done] {
                 if (done) done();
               });
}

void BQViewAnimation::OnDestroy() { _tween.Kill(); }

}  // namespace buzzer_quiz
