#pragma once
#include "engine/Math.h"

namespace platform {

// What Body2DSync needs of a 2D rigid body; the physics adapter's body implements it.
class SyncedBody2D {
 public:
  virtual ~SyncedBody2D() = default;
  virtual engine::Vec2 Position() const = 0;
  virtual float Rotation() const = 0;  // degrees
  virtual engine::Vec2 Velocity() const = 0;
  virtual float AngularVelocity() const = 0;  // degrees per second
  virtual void SetPosition(engine::Vec2 position) = 0;
  virtual void SetRotation(float degrees) = 0;
  virtual void SetVelocity(engine::Vec2 velocity) = 0;
  virtual void SetAngularVelocity(float degreesPerSecond) = 0;
};

}  // namespace platform
