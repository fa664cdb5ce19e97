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

  Mat4 LocalMatrix() const { return Mat4::TRS(_localPosition, _localEuler, _localScale); }
  Mat4 LocalToWorld() const;
  Mat4 WorldToLocal() const { return LocalToWorld().Inverse(); }

  Vec3 Position() const;
  void SetPosition(Vec3 world);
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
