#pragma once
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "platform/realtime/SyncObserver.h"

namespace platform {

// Sends its object's position and rotation for the owner and glides the other clients' copies
// to what arrived, so they move smoothly between the 15 Hz states.
class TransformSync : public engine::Behaviour, public SyncObserver {
 public:
  // Farther than this from the arrived state, a copy jumps instead of gliding.
  static constexpr float kSnapDistance = 5;

  void WriteState(RoomValue::Array& state) override;
  void ReadState(const RoomValue::Array& state) override;
  bool HasTarget() const { return _hasTarget; }

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  bool _hasTarget = false;
  engine::Vec3 _targetPosition, _targetRotation;
};

}  // namespace platform
