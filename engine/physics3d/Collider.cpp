/*
 * Works out collider sizes in world units and keeps a Bullet shape for each collider, rebuilt when
 * its size changes. Enabling registers the collider with its world's physics; disabling or
 * destroying it takes it out again.
 */
#include "engine/physics3d/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/physics3d/BulletNative.h"

namespace engine::physics3d {

namespace {
// A mirrored node has a negative scale, which must not make a negative size.
Vec3 AbsScale(const Behaviour& b) {
  Vec3 s = b.transform().LossyScale();
  return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}
// The height never falls below the diameter. Radius 0.5, height 2 and scale (1, 2, 3) give a
// diameter of 3 and a height of 4.
Vec3 RoundExtents(const Behaviour& b, float radius, float height) {
  Vec3 s = AbsScale(b);
  float d = 2 * radius * std::max(s.x, s.z);
  return {d, std::max(d, height * s.y), d};
}
}  // namespace

Collider::Collider(Kind kind) : _kind(kind), _native(std::make_unique<Native>()) {}

Collider::~Collider() {
  // The pointer is null after removal and after the physics itself is gone.
  if (_native->physics) _native->physics->impl().Remove(this);
}

Rigidbody* Collider::attachedRigidbody() const {
  Rigidbody* r = gameObject()->GetComponentInParent<Rigidbody>();
  return r && r->IsActiveAndEnabled() ? r : nullptr;
}

void Collider::OnEnable() {
  Physics& physics = Physics::Of(world());
  physics.impl().Add(this);
  _native->physics = &physics;
}

void Collider::OnDisable() {
  if (_native->physics) _native->physics->impl().Remove(this);
}

Vec3 BoxCollider::WorldExtents() const { return Vec3::Scale(size, AbsScale(*this)); }

Vec3 SphereCollider::WorldExtents() const {
  Vec3 s = AbsScale(*this);
  float d = 2 * radius * std::max({s.x, s.y, s.z});
  return {d, d, d};
}

Vec3 CapsuleCollider::WorldExtents() const { return RoundExtents(*this, radius, height); }

Vec3 CylinderCollider::WorldExtents() const { return RoundExtents(*this, radius, height); }

btCollisionShape* EnsureShape(Collider& c) {
  Collider::Native& n = *c.native();
  Vec3 e = c.WorldExtents();
  if (n.shape && e == n.shapeExtents) {
    // Physics::Impl::Remove clears this pointer, so a kept shape needs it again after re-enabling.
    n.shape->setUserPointer(&c);
    return n.shape.get();
  }
  const float minSize = 1e-4f;
  Vec3 h{std::max(e.x, minSize) / 2, std::max(e.y, minSize) / 2, std::max(e.z, minSize) / 2};
  switch (c.kind()) {
    case Collider::Kind::Box:
      n.shape = std::make_shared<btBoxShape>(ToBt(h));
      break;
    case Collider::Kind::Sphere:
      n.shape = std::make_shared<btSphereShape>(h.x);
      break;
    case Collider::Kind::Capsule:
      // Bullet wants the distance between the cap centres, not the full height: extents (1, 2, 1)
      // give 2 * (1 - 0.5) = 1.
      n.shape = std::make_shared<btCapsuleShape>(h.x, std::max(0.0f, 2 * (h.y - h.x)));
      break;
    case Collider::Kind::Cylinder:
      n.shape = std::make_shared<btCylinderShape>(ToBt(h));
      break;
  }
  n.shape->setUserPointer(&c);
  // Stores the size before the minimum was applied, or a flat collider would be rebuilt on each
  // call.
  n.shapeExtents = e;
  return n.shape.get();
}

}  // namespace engine::physics3d
