// The Bullet side of the physics; included only by this folder's sources.
#pragma once
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/Object.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Physics.h"
#include "engine/physics3d/Rigidbody.h"

namespace engine::physics3d {

inline btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

// A pose without scale, with the tolerance used to tell whether a node moved.
struct Pose {
  Vec3 position;
  Quat rotation;
  bool Near(const Pose& o) const;
  btTransform ToBt() const {
    return btTransform(physics3d::ToBt(rotation), physics3d::ToBt(position));
  }
};
Pose NodePose(const Behaviour& b);

// A collider's shape and, while it is static, its own collision object.
struct Collider::Native {
  Physics* physics = nullptr;  // while registered
  std::shared_ptr<btCollisionShape> shape;
  Vec3 shapeExtents{-1, -1, -1};
  std::unique_ptr<btCompoundShape> compound;        // static: the shape at its centre
  std::shared_ptr<btCollisionShape> compoundChild;  // kept while the compound holds it
  Vec3 compoundCenter{};
  std::unique_ptr<btCollisionObject> object;
  bool inWorld = false;
};

// One part of a body: a collider and its pose relative to the body's node.
struct BodyPart {
  Collider* collider;
  std::shared_ptr<btCollisionShape> shape;
  Vec3 extents;
  Pose local;
  bool trigger;
  bool operator==(const BodyPart& o) const;
};

struct Rigidbody::Native {
  Physics* physics = nullptr;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  std::vector<BodyPart> parts, builtParts;
  bool inWorld = false;
  bool kinematicApplied = false;
  float massApplied = -1;
  Pose written;  // the pose last put on the node
  bool hasWritten = false;
};

struct Physics::Impl {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<Collider*> colliders;  // enabled ones
  std::vector<Rigidbody*> bodies;
  std::set<std::pair<Collider*, Collider*>> touching;  // pairs in contact after the last step
  float fixedStep = 0.02f;

  void Add(Collider* c);
  void Remove(Collider* c);
  void Add(Rigidbody* b);
  void Remove(Rigidbody* b);
  void SyncStatic(Collider& c);
  void SyncBody(Rigidbody& b, Vec3 gravity);
  void WriteBack();
  // The collider of a compound child of a collision object.
  static Collider* ColliderOf(const btCollisionObject* o, int child);
};

// Builds (or keeps) a collider's Bullet shape for its current extents.
btCollisionShape* EnsureShape(Collider& c);

}  // namespace engine::physics3d
