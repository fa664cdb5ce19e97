/*
 * Runs one world's Bullet simulation and turns its contacts and ray tests into results on
 * colliders. Sync brings Bullet up to the nodes: a collider under a registered body becomes a part
 * of it, any other gets a static object. Step syncs, simulates, writes back and then delivers
 * contacts that began; Raycast syncs and tests without stepping. Shapes lead back to their
 * colliders through Bullet's user pointer, and `touching` carries the contact pairs from one step
 * to the next.
 */
#include "engine/physics3d/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics3d/BulletNative.h"
#include "engine/physics3d/ICollisionHandler.h"

namespace engine::physics3d {

bool Pose::Near(const Pose& o) const {
  return (position - o.position).Length() < 1e-5f && Quat::Angle(rotation, o.rotation) < 1e-3f;
}

Pose NodePose(const Behaviour& b) { return {b.transform().Position(), b.transform().Rotation()}; }

// The shape is left out of the comparison: Sync makes its parts with a null one.
bool BodyPart::operator==(const BodyPart& o) const {
  return collider == o.collider && extents == o.extents && trigger == o.trigger &&
         local.Near(o.local);
}

Physics::Physics() : _impl(std::make_unique<Impl>()) { _impl->world.setGravity(ToBt(_gravity)); }

Physics::~Physics() {
  // Components that outlive the physics (world tear-down) must not call back.
  for (Collider* c : _impl->colliders) c->native()->physics = nullptr;
  for (Rigidbody* b : _impl->bodies) b->native()->physics = nullptr;
  // The objects belong to the colliders and bodies, so they are only detached. Going from the end
  // keeps the remaining indices valid.
  for (int i = _impl->world.getNumCollisionObjects() - 1; i >= 0; --i)
    _impl->world.removeCollisionObject(_impl->world.getCollisionObjectArray()[i]);
}

Physics& Physics::Of(World& world) {
  Physics& p = world.Service<Physics>();
  if (!p._world) {
    p._world = &world;
    p._fixedStep = world.OnFixedStep().Connect(
        [&p, &world] { p.Step(static_cast<float>(world.time().fixedDeltaTime)); });
  }
  return p;
}

Collider* Physics::Impl::ColliderOf(const btCollisionObject* o, int child) {
  if (!o) return nullptr;
  const btCollisionShape* s = o->getCollisionShape();
  if (!s || !s->isCompound()) return nullptr;
  auto* compound = static_cast<const btCompoundShape*>(s);
  // Bullet gives -1 where it has no child index; the first child then stands for the object.
  if (child < 0 || child >= compound->getNumChildShapes()) child = 0;
  if (compound->getNumChildShapes() == 0) return nullptr;
  return static_cast<Collider*>(compound->getChildShape(child)->getUserPointer());
}

void Physics::Impl::Add(Collider* c) {
  if (std::find(colliders.begin(), colliders.end(), c) == colliders.end()) colliders.push_back(c);
}

void Physics::Impl::Remove(Collider* c) {
  std::erase(colliders, c);
  Collider::Native& n = *c->native();
  if (n.inWorld) world.removeCollisionObject(n.object.get());
  n.inWorld = false;
  if (n.shape) n.shape->setUserPointer(nullptr);  // a body's compound may still hold it
  // Drops pairs that would hold a dead pointer; a collider enabled again while overlapping also
  // reports a new contact.
  std::erase_if(touching, [c](const auto& p) { return p.first == c || p.second == c; });
  n.physics = nullptr;
}

void Physics::Impl::SyncStatic(Collider& c) {
  Collider::Native& n = *c.native();
  btCollisionShape* shape = EnsureShape(c);
  // Scaled but not turned, since the object's transform adds the rotation. A centre of (1, 0, 0)
  // at scale 2 lies at (2, 0, 0).
  Vec3 centre = Vec3::Scale(c.center, c.transform().LossyScale());
  // Only a new shape or centre needs a new compound; a plain move just changes the transform
  // below.
  if (!n.compound || n.compoundChild.get() != shape || !(n.compoundCenter == centre)) {
    if (n.inWorld) world.removeCollisionObject(n.object.get());
    n.inWorld = false;
    n.compound = std::make_unique<btCompoundShape>(false, 1);
    n.compound->addChildShape(btTransform(btQuaternion::getIdentity(), ToBt(centre)), shape);
    // The compound holds a bare pointer, so this keeps the child alive after EnsureShape replaces
    // it. It is set after the old compound is gone.
    n.compoundChild = n.shape;
    n.compoundCenter = centre;
    if (!n.object) n.object = std::make_unique<btCollisionObject>();
    n.object->setCollisionShape(n.compound.get());
  }
  int flags = n.object->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT;
  if (c.isTrigger)
    flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  else
    flags &= ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
  n.object->setCollisionFlags(flags);
  n.object->setWorldTransform(NodePose(c).ToBt());
  if (!n.inWorld) {
    world.addCollisionObject(n.object.get());
    n.inWorld = true;
  } else {
    // A ray cast runs no simulation step, so the broadphase must learn of a move here.
    world.updateSingleAabb(n.object.get());
  }
}

void Physics::Sync() {
  Impl& im = *_impl;
  im.world.setGravity(ToBt(_gravity));
  if (_world) im.fixedStep = static_cast<float>(_world->time().fixedDeltaTime);
  // Parts are collected afresh from the colliders, so SyncBody must wait until the collider loop
  // has ended.
  for (Rigidbody* b : im.bodies) b->native()->parts.clear();
  for (Collider* c : im.colliders) {
    c->native()->physics = this;
    if (Rigidbody* b = c->attachedRigidbody();
        b && std::find(im.bodies.begin(), im.bodies.end(), b) != im.bodies.end()) {
      // The collider may have been static until now; its own object must leave or it would be in
      // the world twice.
      Collider::Native& n = *c->native();
      if (n.inWorld) im.world.removeCollisionObject(n.object.get());
      n.inWorld = false;
      Pose body = NodePose(*b);
      Quat inv = body.rotation.Inverse();
      Vec3 centre = c->transform().TransformPoint(c->center);
      BodyPart part{c, nullptr, c->WorldExtents(),
                    Pose{inv * (centre - body.position), inv * c->transform().Rotation()},
                    c->isTrigger};
      b->native()->parts.push_back(part);
    } else {
      im.SyncStatic(*c);
    }
  }
  for (Rigidbody* b : im.bodies) {
    b->native()->physics = this;
    im.SyncBody(*b, _gravity);
  }
}

void Physics::Step(float seconds) {
  if (seconds <= 0) return;
  Sync();
  // Zero substeps make Bullet advance once by exactly `seconds`, with no time saved up or
  // interpolated.
  _impl->world.stepSimulation(seconds, 0, seconds);
  _impl->WriteBack();
  DeliverContacts();
}

void Physics::DeliverContacts() {
  Impl& im = *_impl;
  std::set<std::pair<Collider*, Collider*>> now;
  struct Began {
    // Refs, because a handler called for an earlier pair may destroy these colliders.
    Ref<Collider> a, b;
    Vec3 point;
  };
  std::vector<Began> began;
  for (int i = 0; i < im.dispatcher.getNumManifolds(); ++i) {
    btPersistentManifold* m = im.dispatcher.getManifoldByIndexInternal(i);
    for (int k = 0; k < m->getNumContacts(); ++k) {
      const btManifoldPoint& pt = m->getContactPoint(k);
      // Bullet also keeps points that are still slightly apart; a gap over 0.001 does not count as
      // touching.
      if (pt.getDistance() > 1e-3f) continue;
      Collider* a = Impl::ColliderOf(m->getBody0(), pt.m_index0);
      Collider* b = Impl::ColliderOf(m->getBody1(), pt.m_index1);
      if (!a || !b || a == b) continue;
      // Ordering by address gives a pair the same key whichever body Bullet lists first.
      auto key = a < b ? std::make_pair(a, b) : std::make_pair(b, a);
      // Several points of one pair make one event, placed at the first point found.
      if (!now.insert(key).second) continue;
      if (!im.touching.count(key)) began.push_back({a, b, FromBt(pt.getPositionWorldOnB())});
    }
  }
  // Replaced before any handler runs: a handler that disables a collider erases its pairs from the
  // new set, and a later assignment would bring them back.
  im.touching = std::move(now);
  auto velocityOf = [](Collider* c) {
    Rigidbody* r = c->attachedRigidbody();
    return r ? r->velocity() : Vec3{};
  };
  auto tell = [](Collider* self, Collider* other, const Collision& hit, bool trigger) {
    Ref<Collider> otherRef(other);
    // Handlers are gathered before any is called, since a call may add or remove components and
    // upset the loop over them.
    std::vector<Ref<Behaviour>> handlers;
    GameObject* bodyNode =
        self->attachedRigidbody() ? self->attachedRigidbody()->gameObject() : nullptr;
    GameObject* nodes[2] = {self->gameObject(),
                            bodyNode != self->gameObject() ? bodyNode : nullptr};
    for (GameObject* node : nodes) {
      if (!node) continue;
      for (const auto& comp : node->Components())
        if (dynamic_cast<ICollisionHandler*>(comp.get())) handlers.emplace_back(comp.get());
    }
    for (auto& h : handlers) {
      Behaviour* b = h.Get();
      // Checked before each call, as an earlier handler may have disabled this one or destroyed
      // the other collider.
      if (!b || !b->IsActiveAndEnabled() || !otherRef) continue;
      auto* handler = dynamic_cast<ICollisionHandler*>(b);
      if (trigger)
        handler->OnTriggerEnter(*other);
      else
        handler->OnCollisionEnter(hit);
    }
  };
  for (Began& e : began) {
    Collider* a = e.a.Get();
    Collider* b = e.b.Get();
    if (!a || !b) continue;
    bool trigger = a->isTrigger || b->isTrigger;
    // Taken once before either side hears, so both get opposite values: with va (1, 0, 0) and vb
    // zero, a is told (-1, 0, 0) and b (1, 0, 0).
    Vec3 va = velocityOf(a), vb = velocityOf(b);
    tell(a, b, Collision{b, b->attachedRigidbody(), e.point, vb - va}, trigger);
    // The handlers of the first side may have destroyed either collider.
    a = e.a.Get();
    b = e.b.Get();
    if (!a || !b) continue;
    tell(b, a, Collision{a, a->attachedRigidbody(), e.point, va - vb}, trigger);
  }
}

namespace {
struct NearestHit : btCollisionWorld::RayResultCallback {
  int mask = ~0;
  Collider* collider = nullptr;
  btVector3 normal{0, 0, 0};
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // For a compound, Bullet passes the child's index in the triangle field.
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
    Collider* c = Physics::Impl::ColliderOf(r.m_collisionObject, child);
    // Returning the fraction unchanged lets the ray pass through. The mask has one bit per layer,
    // so layer 3 is tested with 8.
    if (!c || !(mask & (1 << (c->gameObject()->Layer & 31)))) return m_closestHitFraction;
    if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    normal = normalInWorldSpace
                 ? r.m_hitNormalLocal
                 : m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    collider = c;
    return r.m_hitFraction;
  }
};
}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
  hit = RaycastHit{};
  // Written this way round so that NaN is refused too.
  if (!(maxDistance > 0)) return false;
  // Nodes may have moved since the last step, and the ray must meet them where they are now.
  Sync();
  Vec3 dir = ray.direction.Normalized();
  if (dir == Vec3{}) return false;
  btVector3 from = ToBt(ray.origin), to = ToBt(ray.origin + dir * maxDistance);
  NearestHit cb;
  cb.mask = layerMask;
  _impl->world.rayTest(from, to, cb);
  if (!cb.collider) return false;
  hit.collider = cb.collider;
  hit.rigidbody = cb.collider->attachedRigidbody();
  // The fraction runs along the whole ray: 0.25 of a ray 100 long is a distance of 25.
  hit.distance = cb.m_closestHitFraction * maxDistance;
  hit.point = ray.origin + dir * hit.distance;
  hit.normal = FromBt(cb.normal).Normalized();
  return true;
}

}  // namespace engine::physics3d
