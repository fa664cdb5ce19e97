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
  // Games that want copies tighter than the defaults: a jump past `distance` snaps, and
  // `rate` of the remaining error goes per second.
  void SetSnapDistance(float distance) { _snapDistance = distance; }
  void SetCorrectionRate(float rate) { _correctionRate = rate; }

  void WriteState(RoomValue::Array& state) override;
  void ReadState(const RoomValue::Array& state) override;

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  SyncedBody2D* _body = nullptr;
  float _snapDistance = kSnapDistance, _correctionRate = kCorrectionRate;
  bool _hasTarget = false;
  engine::Vec2 _targetPosition, _targetVelocity;
  float _targetRotation = 0, _targetAngularVelocity = 0;
};

}  // namespace platform
