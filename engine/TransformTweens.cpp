// The transform shortcuts of Tween: moves, scales, rotations and punches of a game object.
#include <cmath>
#include <memory>

#include "engine/GameObject.h"
#include "engine/Tween.h"

namespace engine {
namespace {

Vec3 ParentEuler(GameObject* g) {
  Vec3 sum{};
  for (GameObject* p = g->Parent(); p; p = p->Parent()) sum += p->transform().LocalEulerAngles();
  return sum;
}

template <class G, class S>
Tween Bound(GameObject* target, G getter, S setter, std::decay_t<std::invoke_result_t<G>> end,
            float duration) {
  return Tween::To(Ref<Object>(target), std::move(getter), std::move(setter), end, duration);
}

}  // namespace

Tween Tween::Move(GameObject* g, Vec3 end, float duration) {
  return Bound(
      g, [g] { return g->transform().Position(); }, [g](Vec3 v) { g->transform().SetPosition(v); },
      end, duration);
}

Tween Tween::MoveX(GameObject* g, float end, float duration) {
  return Bound(
      g, [g] { return g->transform().Position().x; },
      [g](float x) {
        Vec3 p = g->transform().Position();
        g->transform().SetPosition({x, p.y, p.z});
      },
      end, duration);
}

Tween Tween::MoveY(GameObject* g, float end, float duration) {
  return Bound(
      g, [g] { return g->transform().Position().y; },
      [g](float y) {
        Vec3 p = g->transform().Position();
        g->transform().SetPosition({p.x, y, p.z});
      },
      end, duration);
}

Tween Tween::LocalMove(GameObject* g, Vec3 end, float duration) {
  return Bound(
      g, [g] { return g->transform().LocalPosition(); },
      [g](Vec3 v) { g->transform().SetLocalPosition(v); }, end, duration);
}

Tween Tween::LocalMoveX(GameObject* g, float end, float duration) {
  return Bound(
      g, [g] { return g->transform().LocalPosition().x; },
      [g](float x) {
        Vec3 p = g->transform().LocalPosition();
        g->transform().SetLocalPosition({x, p.y, p.z});
      },
      end, duration);
}

Tween Tween::LocalMoveY(GameObject* g, float end, float duration) {
  return Bound(
      g, [g] { return g->transform().LocalPosition().y; },
      [g](float y) {
        Vec3 p = g->transform().LocalPosition();
        g->transform().SetLocalPosition({p.x, y, p.z});
      },
      end, duration);
}

Tween Tween::Scale(GameObject* g, Vec3 end, float duration) {
  return Bound(
      g, [g] { return g->transform().LocalScale(); },
      [g](Vec3 v) { g->transform().SetLocalScale(v); }, end, duration);
}

Tween Tween::Scale(GameObject* g, float end, float duration) {
  return Scale(g, Vec3{end, end, end}, duration);
}

Tween Tween::ScaleX(GameObject* g, float end, float duration) {
  return Bound(
      g, [g] { return g->transform().LocalScale().x; },
      [g](float x) {
        Vec3 s = g->transform().LocalScale();
        g->transform().SetLocalScale({x, s.y, s.z});
      },
      end, duration);
}

Tween Tween::ScaleY(GameObject* g, float end, float duration) {
  return Bound(
      g, [g] { return g->transform().LocalScale().y; },
      [g](float y) {
        Vec3 s = g->transform().LocalScale();
        g->transform().SetLocalScale({s.x, y, s.z});
      },
      end, duration);
}

Tween Tween::Rotate(GameObject* g, Vec3 end, float duration) {
  return Bound(
      g, [g] { return g->transform().LocalEulerAngles() + ParentEuler(g); },
      [g](Vec3 v) { g->transform().SetLocalEulerAngles(v - ParentEuler(g)); }, end, duration);
}

Tween Tween::LocalRotate(GameObject* g, Vec3 end, float duration) {
  return Bound(
      g, [g] { return g->transform().LocalEulerAngles(); },
      [g](Vec3 v) { g->transform().SetLocalEulerAngles(v); }, end, duration);
}

Tween Tween::LocalRotateShortest(GameObject* g, Vec3 end, float duration) {
  // Rides on a 0..1 progress tween; the start rotation is read when it starts.
  auto from = std::make_shared<Quat>();
  Quat to = Quat::Euler(end);
  return Bound(
      g,
      [g, from] {
        *from = g->transform().LocalRotation();
        return 0.0f;
      },
      [g, from, to](float p) { g->transform().SetLocalRotation(Quat::Slerp(*from, to, p)); }, 1.0f,
      duration);
}

float Tween::PunchCurve(float t, int vibrato, float elasticity) {
  if (t <= 0 || t >= 1) return 0;
  const float n = static_cast<float>(vibrato < 1 ? 1 : vibrato);
  const float firstPeak = 0.25f / n;
  // Full strength at the first swing, then a linear die-away to rest at the end.
  float decay = std::min(1.0f, (1 - t) / (1 - firstPeak));
  float wave = std::sin(2 * kPi * n * t);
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
        Write(g, channel, *rest + punch * Tween::PunchCurve(p, vibrato, elasticity));
      },
      1.0f, duration);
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

Tween Tween::PunchRotation(GameObject* g, Vec3 punch, float duration, int vibrato,
                           float elasticity) {
  return Punch(g, Channel::Rotation, punch, duration, vibrato, elasticity);
}

}  // namespace engine
