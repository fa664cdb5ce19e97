#pragma once
#include <memory>

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace engine::physics3d {

class Rigidbody;

// A collision shape on a node, following the node's pose (scale included). Under a rigid body
// (on its node or a descendant) it is part of that body; otherwise it is static. A disabled
// collider takes no part in contacts or ray casts. Triggers report overlaps and push nothing.
class Collider : public Behaviour {
 public:
  enum class Kind { Box, Sphere, Capsule, Cylinder };
  ~Collider() override;

  Vec3 center{};  // local offset of the shape's centre
  bool isTrigger = false;

  Kind kind() const { return _kind; }
  // The rigid body this collider belongs to, or none (static).
  Rigidbody* attachedRigidbody() const;
  // The shape's extents in world units along its own axes (box: size; round shapes: diameter,
  // height, diameter).
  virtual Vec3 WorldExtents() const = 0;

  struct Native;
  Native* native() const { return _native.get(); }

 protected:
  explicit Collider(Kind kind);
  void OnEnable() override;
  void OnDisable() override;

 private:
  Kind _kind;
  std::unique_ptr<Native> _native;
};

// A box of `size`, centred on `center`, turned with its node.
class BoxCollider : public Collider {
 public:
  BoxCollider() : Collider(Kind::Box) {}
  Vec3 size{1, 1, 1};
  Vec3 WorldExtents() const override;
};

class SphereCollider : public Collider {
 public:
  SphereCollider() : Collider(Kind::Sphere) {}
  float radius = 0.5f;
  Vec3 WorldExtents() const override;
};

// Round shapes stand along their node's y axis; `height` is end to end.
class CapsuleCollider : public Collider {
 public:
  CapsuleCollider() : Collider(Kind::Capsule) {}
  float radius = 0.5f;
  float height = 2;
  Vec3 WorldExtents() const override;
};

class CylinderCollider : public Collider {
 public:
  CylinderCollider() : Collider(Kind::Cylinder) {}
  float radius = 0.5f;
  float height = 2;
  Vec3 WorldExtents() const override;
};

}  // namespace engine::physics3d
