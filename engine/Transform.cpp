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
