/*
 * Shares an object's position and local rotation through its NetworkView. The owner packs them as
 * six floats; on other clients ReadState stores them as a target, and Update moves the copy
 * towards it each frame.
 */
#include "platform/realtime/TransformSync.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "platform/realtime/NetworkView.h"
#include "platform/realtime/RoomClient.h"
#include "platform/realtime/SyncState.h"

namespace platform {

void TransformSync::Awake() {
  if (auto* view = GetComponent<NetworkView>()) view->AddObserver(this);
}

void TransformSync::OnDestroy() {
  // Keeps the view from calling a component that is gone.
  if (auto* view = GetComponent<NetworkView>()) view->RemoveObserver(this);
}

void TransformSync::WriteState(RoomValue::Array& state) {
  auto p = transform().Position();
  auto r = transform().LocalEulerAngles();
  state.push_back(PackFloats({p.x, p.y, p.z, r.x, r.y, r.z}));
}

void TransformSync::ReadState(const RoomValue::Array& state) {
  auto v = UnpackFloats(state, 6);
  if (!v) return;
  _targetPosition = {(*v)[0], (*v)[1], (*v)[2]};
  _targetRotation = {(*v)[3], (*v)[4], (*v)[5]};
  // The first state is applied at once whatever the distance, as there was no target to glide
  // from.
  if (!_hasTarget || (transform().Position() - _targetPosition).Length() > kSnapDistance) {
    transform().SetPosition(_targetPosition);
    transform().SetLocalEulerAngles(_targetRotation);
  }
  _hasTarget = true;
}

void TransformSync::Update() {
  auto* view = GetComponent<NetworkView>();
  if (!_hasTarget || !view || view->IsMine()) return;
  // A frame a quarter of kSyncInterval long closes a quarter of the remaining gap; the clamp keeps
  // a longer frame from overshooting.
  float t = std::clamp(static_cast<float>(engine::Time::deltaTime() / RoomClient::kSyncInterval),
                       0.0f, 1.0f);
  transform().SetPosition(engine::Lerp(transform().Position(), _targetPosition, t));
  transform().SetLocalEulerAngles(engine::Lerp(transform().LocalEulerAngles(), _targetRotation, t));
}

}  // namespace platform
