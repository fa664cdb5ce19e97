/*
 * Adapts the object's Rigidbody2D to the interface the state sync reads and writes. Awake hooks it
 * up and OnDestroy unhooks it; in between, each accessor looks the body up afresh, so a missing
 * body reads as zero and swallows writes.
 */
#include "games/martial/world/MAR_Rigidbody2DSync.h"

#include "engine/GameObject.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "platform/realtime/Body2DSync.h"

namespace martial {
namespace {
using engine::physics2d::Rigidbody2D;
}

void MAR_Rigidbody2DSync::Awake() {
  auto* sync = GetComponent<platform::Body2DSync>();
  // Works on objects built without a sync component too.
  if (!sync) sync = gameObject()->AddComponent<platform::Body2DSync>();
  sync->SetBody(this);
  sync->SetSnapDistance(kSnapDistance);
  sync->SetCorrectionRate(kCorrectionRate);
}

void MAR_Rigidbody2DSync::OnDestroy() {
  // Leaves the sync no pointer to this adapter once it is gone.
  if (auto* sync = GetComponent<platform::Body2DSync>()) sync->SetBody(nullptr);
}

engine::Vec2 MAR_Rigidbody2DSync::Position() const {
  auto* body = GetComponent<Rigidbody2D>();
  return body ? body->Position() : engine::Vec2{};
}

float MAR_Rigidbody2DSync::Rotation() const {
  auto* body = GetComponent<Rigidbody2D>();
  return body ? body->Rotation() : 0;
}

engine::Vec2 MAR_Rigidbody2DSync::Velocity() const {
  auto* body = GetComponent<Rigidbody2D>();
  return body ? body->Velocity() : engine::Vec2{};
}

float MAR_Rigidbody2DSync::AngularVelocity() const {
  auto* body = GetComponent<Rigidbody2D>();
  return body ? body->AngularVelocity() : 0;
}

void MAR_Rigidbody2DSync::SetPosition(engine::Vec2 position) {
  if (auto* body = GetComponent<Rigidbody2D>()) body->SetPosition(position);
}

void MAR_Rigidbody2DSync::SetRotation(float degrees) {
  if (auto* body = GetComponent<Rigidbody2D>()) body->SetRotation(degrees);
}

void MAR_Rigidbody2DSync::SetVelocity(engine::Vec2 velocity) {
  // Received velocities are dropped while the body is kinematic, as when the stage is frozen;
  // position and rotation still apply.
  if (auto* body = GetComponent<Rigidbody2D>(); body && !body->IsKinematic())
    body->SetVelocity(velocity);
}

void MAR_Rigidbody2DSync::SetAngularVelocity(float degreesPerSecond) {
  if (auto* body = GetComponent<Rigidbody2D>(); body && !body->IsKinematic())
    body->SetAngularVelocity(degreesPerSecond);
}

}  // namespace martial
