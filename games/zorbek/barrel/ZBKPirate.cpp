/*
 * Moves the figure between two conditions: held on its anchor as a kinematic body, or flying under
 * physics. Init must come first, since it stores the anchor and the body that Reset and Popup work
 * on. Popup releases the body and Reset takes it back, while BreakParent and ShakeCo move the node
 * without touching the body.
 */
#include "games/zorbek/barrel/ZBKPirate.h"

#include "engine/Ease.h"
#include "engine/Tween.h"

namespace zorbek {

void ZBKPirate::Init(engine::GameObject* parent) {
  _parent = parent;
  _rigidbody = gameObject()->GetComponentInChildren<engine::physics3d::Rigidbody>(true);
  Reset();
}

void ZBKPirate::Reset() {
  engine::GameObject* anchor = _parent.Get();
  if (!anchor) return;
  engine::GameObject* self = gameObject();
  // A shake still running would go on moving the figure after it is back on the anchor.
  engine::Tween::KillTweensOf(self);
  self->SetParent(anchor, false);
  self->transform().SetLocalPosition({});
  self->transform().SetLocalEulerAngles({});
  self->transform().SetLocalScale({1, 1, 1});
  if (auto* body = _rigidbody.Get()) {
    // Speeds are cleared while the body is still dynamic, before it is made kinematic below.
    if (!body->isKinematic) {
      body->SetVelocity({});
      body->SetAngularVelocity({});
    }
    body->isKinematic = true;
  }
}

void ZBKPirate::Popup(engine::Vec3 force, engine::Vec3 torque) {
  auto* body = _rigidbody.Get();
  if (!body) return;
  // Must come before the forces, which do not move a kinematic body.
  body->isKinematic = false;
  body->AddForce(force, engine::physics3d::ForceMode::Impulse);
  body->AddTorque(torque, engine::physics3d::ForceMode::Impulse);
}

void ZBKPirate::BreakParent(engine::GameObject* tmp) { gameObject()->SetParent(tmp, true); }

// With count 3 the figure goes to -distance, +distance, -distance, +distance and back to its
// start: count + 2 moves, so 0.5 seconds at 0.1 each. The z targets are absolute local values,
// centred on the anchor where Reset puts the figure. The reference is checked again between moves
// because the figure can be destroyed meanwhile.
engine::Routine ZBKPirate::ShakeCo(float distance, int count, float dulation) {
  engine::Ref<engine::GameObject> self = gameObject();
  co_await engine::NextFrame{};
  if (!self) co_return;
  const engine::Vec3 p = self->transform().LocalPosition();
  auto to = [&](float z) {
    return engine::Tween::LocalMove(self.Get(), {p.x, p.y, z}, dulation)
        .SetEase(engine::Ease::Linear);
  };
  co_await to(-distance).WaitForCompletion();
  for (int i = 0; i < count && self; ++i)
    co_await to(i % 2 == 0 ? distance : -distance).WaitForCompletion();
  if (!self) co_return;
  co_await engine::Tween::LocalMove(self.Get(), p, dulation)
      .SetEase(engine::Ease::Linear)
      .WaitForCompletion();
}

}  // namespace zorbek
