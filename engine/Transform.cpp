/*
 * Derives world-space values on demand by walking from the owner up through its parents, and turns
 * world-space writes back into the stored local fields. No world value is kept, so each read costs
 * one step per ancestor.
 */
#include "engine/Transform.h"

#include "engine/GameObject.h"

namespace engine {

Mat4 Transform::LocalToWorld() const {
  Mat4 m = LocalMatrix();
  for (GameObject* p = _owner->Parent(); p; p = p->Parent()) m = p->transform().LocalMatrix() * m;
  return m;
}

Vec3 Transform::Position() const { return LocalToWorld().MultiplyPoint({0, 0, 0}); }

void Transform::SetPosition(Vec3 world) {
  GameObject* p = _owner->Parent();
  _localPosition = p ? p->transform().WorldToLocal().MultiplyPoint(world) : world;
}

Quat Transform::Rotation() const {
  Quat q = LocalRotation();
  for (GameObject* p = _owner->Parent(); p; p = p->Parent()) q = p->transform().LocalRotation() * q;
  return q;
}

void Transform::SetRotation(Quat world) {
  GameObject* p = _owner->Parent();
  SetLocalRotation(p ? p->transform().Rotation().Inverse() * world : world);
}

void Transform::SetPositionAndRotation(Vec3 position, Quat rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

// A world turn multiplies on the left of the world rotation, a local turn on the right of the
// local one.
void Transform::Rotate(Vec3 axis, float degrees, bool world) {
  Quat turn = Quat::AngleAxis(degrees, axis);
  if (world)
    SetRotation(turn * Rotation());
  else
    SetLocalRotation(LocalRotation() * turn);
}

// The sum is not wrapped: a child at 180 under a parent at 270 gives 450.
float Transform::WorldRotationZ() const {
  float z = _localEuler.z;
  for (GameObject* p = _owner->Parent(); p; p = p->Parent()) z += p->transform().LocalEulerAngles().z;
  return z;
}

Vec3 Transform::LossyScale() const {
  Vec3 s = _localScale;
  for (GameObject* p = _owner->Parent(); p; p = p->Parent()) s = Vec3::Scale(s, p->transform().LocalScale());
  return s;
}

}  // namespace engine
