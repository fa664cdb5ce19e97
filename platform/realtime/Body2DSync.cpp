/*
 * Keeps remote copies of a 2D body close to the owner's. The owner's pose and velocities are
 * packed into one state entry; on arrival the velocities apply at once, while position and
 * rotation become a target. Update moves that target forward and eases the body towards it, which
 * hides the gaps between states.
 */
#include "platform/realtime/Body2DSync.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "platform/realtime/NetworkView.h"
#include "platform/realtime/SyncState.h"
#include "platform/realtime/SyncedBody2D.h"

namespace platform {

void Body2DSync::Awake() {
  if (auto* view = GetComponent<NetworkView>()) view->AddObserver(this);
}

void Body2DSync::OnDestroy() {
  // The view was handed a raw pointer to this object, so it is withdrawn before the object goes.
  if (auto* view = GetComponent<NetworkView>()) view->RemoveObserver(this);
}

void Body2DSync::WriteState(RoomValue::Array& state) {
  if (!_body) return state.push_back(PackFloats({}));
  auto p = _body->Position();
  auto v = _body->Velocity();
  // ReadState takes the six values in this same order.
  state.push_back(PackFloats({p.x, p.y, _body->Rotation(), v.x, v.y, _body->AngularVelocity()}));
}

void Body2DSync::ReadState(const RoomValue::Array& state) {
  auto v = UnpackFloats(state, 6);
  if (!v || !_body) return;
  _targetPosition = {(*v)[0], (*v)[1]};
  _targetRotation = (*v)[2];
  _targetVelocity = {(*v)[3], (*v)[4]};
  _targetAngularVelocity = (*v)[5];
  _body->SetVelocity(_targetVelocity);
  _body->SetAngularVelocity(_targetAngularVelocity);
  // The first state, or too large an error, jumps straight to the target; smaller errors are left
  // to Update.
  if (!_hasTarget || (_body->Position() - _targetPosition).Length() > _snapDistance) {
    _body->SetPosition(_targetPosition);
    _body->SetRotation(_targetRotation);
  }
  _hasTarget = true;
}

void Body2DSync::Update() {
  auto* view = GetComponent<NetworkView>();
  if (!_hasTarget || !_body || !view || view->IsMine()) return;
  auto dt = static_cast<float>(engine::Time::deltaTime());
  // The arrived state moves on as the owner's body does, between states.
  _targetPosition = _targetPosition + _targetVelocity * dt;
  _targetRotation += _targetAngularVelocity * dt;
  // The share of the gap closed this frame: a rate of 10 at 0.02 s gives 0.2. The upper clamp
  // stops a long frame from overshooting the target.
  float k = std::clamp(_correctionRate * dt, 0.0f, 1.0f);
  _body->SetPosition(engine::Lerp(_body->Position(), _targetPosition, k));
  _body->SetRotation(engine::Lerp(_body->Rotation(), _targetRotation, k));
}

}  // namespace platform
