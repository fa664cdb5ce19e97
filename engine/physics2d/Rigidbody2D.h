#pragma once
#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"

class b2Body;

namespace engine::physics2d {

enum class BodyType2D { Dynamic, Kinematic, Static };

// A 2D rigid body on its object. A dynamic body drives its transform after each step; moving
// the transform of any body (a warp, a kinematic platform) moves the body before the next step.
// Colliders on the object and on its children (down to the next body) make its shape.
class Rigidbody2D : public Behaviour {
 public:
  BodyType2D BodyType() const { return _type; }
  void SetBodyType(BodyType2D type);
  bool IsKinematic() const { return _type == BodyType2D::Kinematic; }
  // Turning kinematic on stops the body: both velocities become zero.
  void SetIsKinematic(bool kinematic);

  float Mass() const { return _mass; }
  void SetMass(float mass);
  float Drag() const { return _drag; }
  void SetDrag(float drag);
  float AngularDrag() const { return _angularDrag; }
  void SetAngularDrag(float drag);
  float GravityScale() const { return _gravityScale; }
  void SetGravityScale(float scale);
  bool FreezeRotation() const { return _freezeRotation; }
  void SetFreezeRotation(bool freeze);

  Vec2 Velocity() const;
  void SetVelocity(Vec2 velocity);
  float AngularVelocity() const;  // degrees per second
  void SetAngularVelocity(float degreesPerSecond);
  // An impulse at the centre of mass: the velocity changes by impulse / mass at once.
  void AddForce(Vec2 impulse);

  Vec2 Position() const;
  float Rotation() const;  // degrees
  // Moves the body and its object at once (a warp); velocities are kept.
  void SetPosition(Vec2 position);
  void SetRotation(float degrees);

  class BodyWorld2D* _world = nullptr;  // the adapter that knows it, while it lasts
  b2Body* _body = nullptr;              // owned by the world's BodyWorld2D
  Vec2 _lastPosition;                   // the pose last written to or read from the transform
  float _lastAngle = 0;
  std::vector<std::uint32_t> _poseKey;  // the transforms `_lastPosition` was read through
  // What the parents make of the pose written back after a step, kept while they stay as they
  // are (`key`): their local matrices and rotations, nearest first, and the nearest parent's
  // world-to-local matrix and inverse world rotation.
  struct ParentFrame {
    std::vector<std::uint32_t> key;
    std::vector<Mat4> matrices;
    std::vector<Quat> rotations;
    Mat4 worldToLocal;
    Quat inverseRotation;
  } _parentFrame;
  bool _restWritten = false;            // asleep, and its resting pose is on the transform

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Apply();

  BodyType2D _type = BodyType2D::Dynamic;
  float _mass = 1, _drag = 0, _angularDrag = 0.05f, _gravityScale = 1;
  bool _freezeRotation = false;
  Vec2 _velocity;  // kept while the body is disabled
  float _angularVelocity = 0;
};

}  // namespace engine::physics2d
