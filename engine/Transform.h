#pragma once
#include "engine/Math.h"

namespace engine {

class GameObject;

// Position, rotation (Euler degrees) and scale of an object relative to its parent.
class Transform {
 public:
  explicit Transform(GameObject* owner) : _owner(owner) {}

  Vec3 LocalPosition() const { return _localPosition; }
  void SetLocalPosition(Vec3 p) { _localPosition = p; }
  Vec3 LocalEulerAngles() const { return _localEuler; }
  void SetLocalEulerAngles(Vec3 e) { _localEuler = e; }
  Vec3 LocalScale() const { return _localScale; }
  void SetLocalScale(Vec3 s) { _localScale = s; }
  // The stored local values themselves, for writers that set them every frame (tweens).
  Vec3* LocalPositionField() { return &_localPosition; }
  Vec3* LocalEulerAnglesField() { return &_localEuler; }
  Vec3* LocalScaleField() { return &_localScale; }

  Quat LocalRotation() const { return Quat::Euler(_localEuler); }
  // Stores the rotation's Euler readback (each angle in 0..360).
  void SetLocalRotation(Quat q) { _localEuler = q.EulerAngles(); }

  Mat4 LocalMatrix() const { return Mat4::TRS(_localPosition, _localEuler, _localScale); }
  Mat4 LocalToWorld() const;
  Mat4 WorldToLocal() const { return LocalToWorld().Inverse(); }

  Vec3 Position() const;
  void SetPosition(Vec3 world);
  // World rotation: the local rotations composed up the hierarchy (scale ignored).
  Quat Rotation() const;
  void SetRotation(Quat world);
  Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(Vec3 world) { SetRotation(Quat::Euler(world)); }
  void SetPositionAndRotation(Vec3 position, Quat rotation);
  Vec3 Forward() const { return Rotation() * Vec3{0, 0, 1}; }
  Vec3 Up() const { return Rotation() * Vec3{0, 1, 0}; }
  Vec3 Right() const { return Rotation() * Vec3{1, 0, 0}; }
  // Turns the object about an axis through its pivot; the axis is local unless `world`.
  void Rotate(Vec3 axis, float degrees, bool world = false);
  Vec3 TransformPoint(Vec3 local) const { return LocalToWorld().MultiplyPoint(local); }
  Vec3 InverseTransformPoint(Vec3 world) const { return WorldToLocal().MultiplyPoint(world); }
  Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
  // Sum of the Z rotations up the hierarchy (2D use).
  float WorldRotationZ() const;
  Vec3 LossyScale() const;

  GameObject* gameObject() const { return _owner; }

 private:
  GameObject* _owner;
  Vec3 _localPosition{};
  Vec3 _localEuler{};
  Vec3 _localScale{1, 1, 1};
};

}  // namespace engine
