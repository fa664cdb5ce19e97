/*
 * Runs a scale tween and reports its end through the shared completion wrapper. Play looks up the
 * components once, locks the canvas group, then either waits out the duration or starts the tween.
 */
#include "frame/tween/UITweenScale.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"

void UITweenScale::Start() {
  if (_playOnAwake) Play();
}

void UITweenScale::initialize() {
  if (_initialized) return;
  _rectTransform = engine::ui::RectTransform::Of(gameObject());
  _canvasGroup = GetComponent<engine::ui::CanvasGroup>();
  _initialized = true;
}

void UITweenScale::Play(std::function<void()> onComplete) {
  initialize();
  // The group stays locked after the play: something else unlocks it.
  if (_canvasGroup) _canvasGroup->interactable = false;
  engine::Vec3 d = _from - _to;
  // Scales closer than about 0.00001 count as equal and take the timed path.
  if (d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f) {
    CompleteAfterDuration(std::move(onComplete));
    return;
  }
  transform().SetLocalScale(_from);
  engine::Tween tween = engine::Tween::Scale(gameObject(), _to, _duration).SetEase(_type);
  if (_loopType != LoopType::None) ApplyLoop(tween);
  std::function<void()> done = BeginPlay(std::move(onComplete));
  engine::Ref<UITweenScale> self(this);
  tween.OnComplete([self, handle = tween, done] {
    // Clears the handle only if no newer play has replaced it.
    if (self && self->_tween == handle) self->_tween = engine::Tween();
    done();
  });
  tween.OnKill(done);
  _tween = tween;
}
