#pragma once
#include <memory>

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace engine::physics3d {

// Which axes a body may not move along or turn about.
enum RigidbodyConstraints : int {
  None = 0,
  FreezePositionX = 1 << 1,
  FreezePositionY = 1 << 2,
  FreezePositionZ = 1 << 3,
  FreezeRotationX = 1 << 4,
  FreezeRotationY = 1 << 5,
  FreezeRotationZ = 1 << 6,
  FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
  FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
  FreezeAll = FreezePosition | FreezeRotation,
};

enum class ForceMode { Force, Impulse, VelocityChange };

// A body moved by the world's physics, made of the colliders on its node and below. Each fixed
// step its pose goes back to its node. A kinematic body follows its node instead and ignores
// forces; released, it starts at rest from the node's pose. Moving the node of a dynamic body
// by hand puts the body there.
class Rigidbody : public Behaviour {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass = 1;
  float drag = 0;  // share of the velocity lost per second
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  int constraints = RigidbodyConstraints::None;

  // Impulse: Δv = J / m; Force: over one fixed step; VelocityChange: Δv as given.
  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  // Impulse: Δω = I⁻¹ L (world axes, radians per second).
  void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  Vec3 velocity() const;
  void SetVelocity(Vec3 v);
  Vec3 angularVelocity() const;  // radians per second
  void SetAngularVelocity(Vec3 w);
  // Principal moments of inertia of the body's shape about its node's axes.
  Vec3 inertiaTensor() const;
  bool IsSleeping() const;

  struct Native;
  Native* native() const { return _native.get(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::unique_ptr<Native> _native;
};

}  // namespace engine::physics3d
