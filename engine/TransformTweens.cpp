// The transform shortcuts of Tween: moves, scales, rotations and punches of a game object.
#include <cmath>
#include <memory>

#include "engine/GameObject.h"
#include "engine/Tween.h"

namespace engine {
namespace {

// Adds up the parents' Euler angles component by component, leaving out the object's own. Rotate
// adds this sum when reading and subtracts it when writing, so the two cancel out; it is a plain
// sum, not a composed rotation.
Vec3 ParentEuler(GameObject* g) {
  Vec3 sum{};
  for (GameObject* p = g->Parent(); p; p = p->Parent()) sum += p->transform().LocalEulerAngles();
  return sum;
}

// For getters and setters that capture state, which Field cannot take because it accepts plain
// function pointers.
template <class G, class S>
Tween BoundWithState(GameObject* target, G getter, S setter,
                     std::decay_t<std::invoke_result_t<G>> end, float duration) {
  return Tween::To(Ref<Object>(target), std::move(getter), std::move(setter), end, duration);
}

}  // namespace

// `field` yields the address of the stored value, so that a step can write there directly. Tweens
// of a computed value, such as the world position, leave it out because no stored value exists to
// point to.
template <class T>
Tween Tween::Field(GameObject* target, T (*get)(GameObject*), void (*set)(GameObject*, T),
                   T endValue, float duration, T* (*field)(GameObject*)) {
  Ref<Object> ref(target);
  TweenManager& m = ManagerFor(&ref);
  auto core =
      std::make_shared<detail::FieldTweener<T, GameObject>>(m, target, get, set, endValue, field);
  return Finish(m, core, &ref, duration);
}

Tween Tween::Move(GameObject* g, Vec3 end, float duration) {
  // The unary plus turns each captureless lambda into a function pointer; without it T could not
  // be deduced.
  return Field(
      g, +[](GameObject* o) { return o->transform().Position(); },
      +[](GameObject* o, Vec3 v) { o->transform().SetPosition(v); }, end, duration);
}

Tween Tween::MoveX(GameObject* g, float end, float duration) {
  return Field(
      g, +[](GameObject* o) { return o->transform().Position().x; },
      +[](GameObject* o, float x) {
        // The other axes are read afresh at each write, so a MoveY running on the same object
        // keeps its effect.
        Vec3 p = o->transform().Position();
        o->transform().SetPosition({x, p.y, p.z});
      },
      end, duration);
}

Tween Tween::MoveY(GameObject* g, float end, float duration) {
  return Field(
      g, +[](GameObject* o) { return o->transform().Position().y; },
      +[](GameObject* o, float y) {
        Vec3 p = o->transform().Position();
        o->transform().SetPosition({p.x, y, p.z});
      },
      end, duration);
}

Tween Tween::LocalMove(GameObject* g, Vec3 end, float duration) {
  return Field(
      g, +[](GameObject* o) { return o->transform().LocalPosition(); },
      +[](GameObject* o, Vec3 v) { o->transform().SetLocalPosition(v); }, end, duration,
      +[](GameObject* o) { return o->transform().LocalPositionField(); });
}

// The field pointer addresses x alone, so a direct write leaves y and z untouched, just as the
// setter does.
Tween Tween::LocalMoveX(GameObject* g, float end, float duration) {
  return Field(
      g, +[](GameObject* o) { return o->transform().LocalPosition().x; },
      +[](GameObject* o, float x) {
        Vec3 p = o->transform().LocalPosition();
        o->transform().SetLocalPosition({x, p.y, p.z});
      },
      end, duration, +[](GameObject* o) { return &o->transform().LocalPositionField()->x; });
}

Tween Tween::LocalMoveY(GameObject* g, float end, float duration) {
  return Field(
      g, +[](GameObject* o) { return o->transform().LocalPosition().y; },
      +[](GameObject* o, float y) {
        Vec3 p = o->transform().LocalPosition();
        o->transform().SetLocalPosition({p.x, y, p.z});
      },
      end, duration, +[](GameObject* o) { return &o->transform().LocalPositionField()->y; });
}

Tween Tween::Scale(GameObject* g, Vec3 end, float duration) {
  return Field(
      g, +[](GameObject* o) { return o->transform().LocalScale(); },
      +[](GameObject* o, Vec3 v) { o->transform().SetLocalScale(v); }, end, duration,
      +[](GameObject* o) { return o->transform().LocalScaleField(); });
}

Tween Tween::Scale(GameObject* g, float end, float duration) {
  return Scale(g, Vec3{end, end, end}, duration);
}

Tween Tween::ScaleX(GameObject* g, float end, float duration) {
  return Field(
      g, +[](GameObject* o) { return o->transform().LocalScale().x; },
      +[](GameObject* o, float x) {
        Vec3 s = o->transform().LocalScale();
        o->transform().SetLocalScale({x, s.y, s.z});
      },
      end, duration, +[](GameObject* o) { return &o->transform().LocalScaleField()->x; });
}

Tween Tween::ScaleY(GameObject* g, float end, float duration) {
  return Field(
      g, +[](GameObject* o) { return o->transform().LocalScale().y; },
      +[](GameObject* o, float y) {
        Vec3 s = o->transform().LocalScale();
        o->transform().SetLocalScale({s.x, y, s.z});
      },
      end, duration, +[](GameObject* o) { return &o->transform().LocalScaleField()->y; });
}

// The end value includes the parents' angles: with a parent at z 30, an end of 90 leaves the
// object at local z 60. The parent sum is taken again at each write, so the result also holds
// while a parent turns.
Tween Tween::Rotate(GameObject* g, Vec3 end, float duration) {
  return Field(
      g, +[](GameObject* o) { return o->transform().LocalEulerAngles() + ParentEuler(o); },
      +[](GameObject* o, Vec3 v) { o->transform().SetLocalEulerAngles(v - ParentEuler(o)); }, end,
      duration);
}

Tween Tween::LocalRotate(GameObject* g, Vec3 end, float duration) {
  return Field(
      g, +[](GameObject* o) { return o->transform().LocalEulerAngles(); },
      +[](GameObject* o, Vec3 v) { o->transform().SetLocalEulerAngles(v); }, end, duration,
      +[](GameObject* o) { return o->transform().LocalEulerAnglesField(); });
}

// Blends quaternions instead of Euler angles. The stored angles are therefore the readback in
// 0..360 and can differ from `end`: -90 about one axis ends up stored as 270.
Tween Tween::LocalRotateShortest(GameObject* g, Vec3 end, float duration) {
  // Rides on a 0..1 progress tween; the start rotation is read when it starts.
  auto from = std::make_shared<Quat>();
  Quat to = Quat::Euler(end);
  // The getter has a side effect: it records the start rotation and returns 0 as the starting
  // progress. Getter and setter are separate closures, so they share that rotation through the
  // pointer, and the getter has to run before the first write.
  return BoundWithState(
      g,
      [g, from] {
        *from = g->transform().LocalRotation();
        return 0.0f;
      },
      [g, from, to](float p) { g->transform().SetLocalRotation(Quat::Slerp(*from, to, p)); }, 1.0f,
      duration);
}

// Gives the offset factor at progress t: `vibrato` full sine swings under a fading envelope. With
// vibrato 2 and elasticity 0.5, t = 0.125 is the first peak and gives 1; t = 0.375 is the first
// back-swing, where -1 * 0.5 * (0.625 / 0.875) gives about -0.36.
float Tween::PunchCurve(float t, int vibrato, float elasticity) {
  // Exactly 0 at both ends, so a punch finishes on the rest value without a rounding remainder.
  if (t <= 0 || t >= 1) return 0;
  // At least one swing, which keeps the division below valid and firstPeak at 0.25 or less.
  const float n = static_cast<float>(vibrato < 1 ? 1 : vibrato);
  const float firstPeak = 0.25f / n;
  // Full strength at the first swing, then a linear die-away to rest at the end.
  float decay = std::min(1.0f, (1 - t) / (1 - firstPeak));
  float wave = std::sin(2 * kPi * n * t);
  // Elasticity scales the back-swings alone: 0 removes them, 1 keeps them as strong as the forward
  // ones.
  if (wave < 0) wave *= std::clamp(elasticity, 0.0f, 1.0f);
  return wave * decay;
}

namespace {
enum class Channel { LocalPosition, Scale, Rotation };

Vec3 Read(GameObject* g, Channel c) {
  switch (c) {
    case Channel::LocalPosition:
      return g->transform().LocalPosition();
    case Channel::Scale:
      return g->transform().LocalScale();
    case Channel::Rotation:
      return g->transform().LocalEulerAngles();
  }
  // Reached only for a value outside the enumerators.
  return {};
}

void Write(GameObject* g, Channel c, Vec3 v) {
  switch (c) {
    case Channel::LocalPosition:
      g->transform().SetLocalPosition(v);
      break;
    case Channel::Scale:
      g->transform().SetLocalScale(v);
      break;
    case Channel::Rotation:
      g->transform().SetLocalEulerAngles(v);
      break;
  }
}

// Shared by the three public punches, which differ only in the channel that is read and written.
Tween Punch(GameObject* g, Channel channel, Vec3 punch, float duration, int vibrato,
            float elasticity) {
  // The offset rides on a 0..1 progress tween; the rest value is read when it starts.
  auto rest = std::make_shared<Vec3>();
  Tween t = Tween::To(
      Ref<Object>(g),
      [g, channel, rest] {
        *rest = Read(g, channel);
        return 0.0f;
      },
      [g, channel, rest, punch, vibrato, elasticity](float p) {
        // Each write starts from the recorded rest value, so offsets do not pile up from frame to
        // frame. Other changes made to the same channel during the punch are overwritten.
        Write(g, channel, *rest + punch * Tween::PunchCurve(p, vibrato, elasticity));
      },
      1.0f, duration);
  // PunchCurve shapes the motion itself; another ease would bend its time axis and space the
  // swings unevenly.
  t.SetEase(Ease::Linear);
  return t;
}
}  // namespace

Tween Tween::PunchPosition(GameObject* g, Vec3 punch, float duration, int vibrato,
                           float elasticity) {
  return Punch(g, Channel::LocalPosition, punch, duration, vibrato, elasticity);
}

Tween Tween::PunchScale(GameObject* g, Vec3 punch, float duration, int vibrato, float elasticity) {
  return Punch(g, Channel::Scale, punch, duration, vibrato, elasticity);
}

// The punch is in degrees and is added to the local Euler angles.
Tween Tween::PunchRotation(GameObject* g, Vec3 punch, float duration, int vibrato,
                           float elasticity) {
  return Punch(g, Channel::Rotation, punch, duration, vibrato, elasticity);
}

}  // namespace engine
