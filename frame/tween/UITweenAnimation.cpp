/*
 * Plays a move, a fade or both, and reports one completion per play. Play captures the resting
 * position on first use, locks the canvas group, and picks the tween whose end counts as the end
 * of the play. With nothing to animate it falls back to a plain wait of the same duration.
 * PlayAsync wraps the same path in a routine.
 */
#include "frame/tween/UITweenAnimation.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace {

bool Differ(engine::Vec3 a, engine::Vec3 b) {
  engine::Vec3 d = a - b;
  // Compares squared length, so positions closer than about 0.00001 count as equal.
  return d.x * d.x + d.y * d.y + d.z * d.z >= 1e-10f;
}

}  // namespace

void UITweenAnimation::Start() {
  if (_playOnAwake) Play();
}

void UITweenAnimation::initialize() {
  if (_initialized) return;
  _rectTransform = engine::ui::RectTransform::Of(gameObject());
  _canvasGroup = GetComponent<engine::ui::CanvasGroup>();
  // Captured once, so repeated relative plays start from the same origin and do not drift.
  _originPosition = transform().LocalPosition();
  _initialized = true;
}

void UITweenAnimation::SetMovePositions(engine::Vec3 from, engine::Vec3 to, float duration,
                                        bool relative, engine::Ease tweenType) {
  _from = from;
  _to = to;
  _duration = duration;
  _relative = relative;
  if (tweenType != engine::Ease::Unset) _type = tweenType;
}

void UITweenAnimation::SetFromPosition() {
  initialize();
  transform().SetLocalPosition(_originPosition);
  // With an origin x of 10 and a relative _from x of 5, the start is 15.
  transform().SetLocalPosition(_relative ? _originPosition + _from : _from);
}

void UITweenAnimation::Play(std::function<void()> onComplete) {
  initialize();
  engine::ui::CanvasGroup* group = _canvasGroup.Get();
  if (group) group->interactable = false;

  engine::Tween carrier;
  if (Differ(_from, _to)) {
    SetFromPosition();
    engine::Vec3 target = _relative ? _to + _originPosition : _to;
    carrier = engine::Tween::LocalMove(gameObject(), target, _duration).SetEase(_type);
    if (_loopType != LoopType::None) ApplyLoop(carrier);
  }
  if (group) {
    group->alpha = 1;
    // The accessors hold a Ref, so a tween step after the group is destroyed does nothing.
    engine::Ref<engine::ui::CanvasGroup> ref(group);
    auto get = [ref] { return ref ? ref->alpha : 0.0f; };
    auto set = [ref](float a) {
      if (ref) ref->alpha = a;
    };
    // Fade-in wins when both flags are set. A fade takes the carrier's place, so when a move runs
    // too, the completion follows the fade.
    if (_fadeIn) {
      group->alpha = 0;
      carrier = engine::Tween::To(engine::Ref<engine::Object>(group), get, set, 1.0f, _duration)
                    .SetEase(_type);
    } else if (_fadeOut) {
      carrier = engine::Tween::To(engine::Ref<engine::Object>(group), get, set, 0.0f, _duration)
                    .SetEase(_type);
    }
  }

  if (!carrier.IsActive()) {
    // Nothing to tween: the play still takes its time; the group stays locked.
    CompleteAfterDuration(std::move(onComplete));
    return;
  }
  if (group && _loopType != LoopType::None) ApplyLoop(carrier);

  std::function<void()> done = BeginPlay(std::move(onComplete));
  engine::Ref<UITweenAnimation> self(this);
  carrier.OnComplete([self, handle = carrier, done] {
    if (self) {
      // A group that was faded out stays locked.
      if (!self->_fadeOut && self->_canvasGroup) self->_canvasGroup->interactable = true;
      // A completion that plays again has set a new tween: keep that one.
      if (self->_tween == handle) self->_tween = engine::Tween();
    }
    // Comes after the unlock, so a completion that starts another play keeps the lock which that
    // play sets.
    done();
  });
  // The same wrapper serves both endings and runs its callback just once.
  carrier.OnKill(done);
  _tween = carrier;
}

engine::RoutineHandle UITweenAnimation::PlayAsync() { return StartRoutine(playRoutine()); }

engine::Routine UITweenAnimation::playRoutine() {
  // Shared with the callback, which may outlive the routine's frame.
  auto waiting = std::make_shared<bool>(true);
  Play([waiting] { *waiting = false; });
  // A named awaiter: g++ 12 mishandles temporaries with captures in a co_await.
  engine::WaitUntil played{[waiting] { return !*waiting; }};
  co_await played;
}
