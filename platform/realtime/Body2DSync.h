#pragma once
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "platform/realtime/SyncObserver.h"

namespace platform {

class SyncedBody2D;

// Synchronises a 2D rigid body: position, rotation, velocity and angular velocity. A copy takes
// the velocities at once and keeps simulating; its position and rotation are pulled towards the
// arrived state, carried forward by that state's velocity, so copies neither stop nor jump.
class Body2DSync : public engine::Behaviour, public SyncObserver {
 public:
  static constexpr float kSnapDistance = 3;
  // Fraction of the remaining error taken out per second of frames.
  static constexpr float kCorrectionRate = 10;

  // The body must outlive this component.
  void SetBody(SyncedBody2D* body) { _body = body; }

  void WriteState(RoomValue::Array& state) override;
  void ReadState(const RoomValue::Array& state) override;

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  SyncedBody2D* _body = nullptr;
  bool _hasTarget = false;
  engine::Vec2 _targetPosition, _targetVelocity;
  float _targetRotation = 0, _targetAngularVelocity = 0;
};

}  // namespace platform
