#pragma once
#include "engine/Behaviour.h"
#include "platform/realtime/SyncedBody2D.h"

namespace martial {

// Lets the room's state sync observe the object's 2D body (position, rotation, velocity,
// angular velocity). Copies snap on a jump past one unit (a warp, a respawn) and blend smaller
// errors away over about one sync interval, simulating in between.
class MAR_Rigidbody2DSync : public engine::Behaviour, public platform::SyncedBody2D {
 public:
  static constexpr float kSnapDistance = 1;
  static constexpr float kCorrectionRate = 15;

  engine::Vec2 Position() const override;
  float Rotation() const override;
  engine::Vec2 Velocity() const override;
  float AngularVelocity() const override;
  void SetPosition(engine::Vec2 position) override;
  void SetRotation(float degrees) override;
  void SetVelocity(engine::Vec2 velocity) override;
  void SetAngularVelocity(float degreesPerSecond) override;

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace martial
