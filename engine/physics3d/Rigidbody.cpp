/*
 * Mirrors engine nodes in Bullet bodies and copies the simulated poses back. Enabling a component
 * enters it in the world's body list; SyncBody then carries its colliders, settings and node pose
 * into Bullet, and WriteBack returns the pose to the node afterwards. Both work on the Native
 * record, which remembers what was last built, applied and written so that differences can be
 * detected. Forces, velocity setters and the inertia query go through Live, which syncs first,
 * while the plain getters read the body as it stands.
 */
#include "engine/physics3d/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics3d/BulletNative.h"

namespace engine::physics3d {

namespace {
constexpr float kMinMass = 1e-7f;

// Bullet damps by (1 - d)^dt; a drag of k takes 1 / (1 + k dt) of the velocity per step.
float Damping(float drag, float dt) {
  // Also keeps the division by dt below away from zero.
  if (drag <= 0 || dt <= 0) return 0;
  // Solves (1 - d)^dt = 1 / (1 + k dt) for d. With drag 2 and dt 0.02, d = 1 - 1.04^-50, about
  // 0.86, and Bullet's 0.14^0.02 gives back 1 / 1.04 per step.
  return std::clamp(1 - std::pow(1 + drag * dt, -1 / dt), 0.0f, 1.0f);
}
}  // namespace

Rigidbody::Rigidbody() : _native(std::make_unique<Native>()) {}

Rigidbody::~Rigidbody() {
  // The world holds a raw pointer to the body, so it must let go before Native frees it. After a
  // normal disable, physics is already null and this does nothing.
  if (_native->physics) _native->physics->impl().Remove(this);
}

void Rigidbody::OnEnable() {
  Physics& physics = Physics::Of(world());
  physics.impl().Add(this);
  _native->physics = &physics;
}

void Rigidbody::OnDisable() {
  if (_native->physics) _native->physics->impl().Remove(this);
}

void Physics::Impl::Add(Rigidbody* b) {
  // Adding twice leaves one entry, so no body is synced or written back twice per pass.
  if (std::find(bodies.begin(), bodies.end(), b) == bodies.end()) bodies.push_back(b);
}

// Takes the body out of the simulation but keeps it and its compound in Native for a later Add.
// Clearing physics is what makes Live return null from then on.
void Physics::Impl::Remove(Rigidbody* b) {
  std::erase(bodies, b);
  Rigidbody::Native& n = *b->native();
  if (n.inWorld) world.removeRigidBody(n.body.get());
  n.inWorld = false;
  n.hasWritten = false;
  n.physics = nullptr;
}

void Physics::Impl::SyncBody(Rigidbody& rb, Vec3 gravity) {
  Rigidbody::Native& n = *rb.native();
  // EnsureShape runs before the shape is read, so the comparison with builtParts below sees the
  // current shapes.
  for (BodyPart& p : n.parts) p.shape = (EnsureShape(*p.collider), p.collider->native()->shape);
  const Pose node = NodePose(rb);
  bool rebuilt = false;
  if (!n.body || n.parts != n.builtParts) {
    // The body must leave the world before its old compound is freed on the next lines; it points
    // at that compound until it is given the new one.
    if (n.inWorld) world.removeRigidBody(n.body.get());
    n.inWorld = false;
    n.compound = std::make_unique<btCompoundShape>(false, static_cast<int>(n.parts.size()));
    for (const BodyPart& p : n.parts) n.compound->addChildShape(p.local.ToBt(), p.shape.get());
    if (!n.body) {
      // The mass of 1 is a placeholder: rebuilt leads to setMassProps below. There is no motion
      // state, so poses are set and read directly on the body.
      btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, n.compound.get());
      n.body = std::make_unique<btRigidBody>(info);
      n.body->setWorldTransform(node.ToBt());
      n.body->setInterpolationWorldTransform(node.ToBt());
    } else {
      n.body->setCollisionShape(n.compound.get());
    }
    n.builtParts = n.parts;
    rebuilt = true;
  }
  btRigidBody& body = *n.body;
  const bool kinematic = rb.isKinematic;
  // Bullet takes a mass of 0 as immovable, so a dynamic body with mass 0 or less gets the smallest
  // mass instead.
  const float mass = std::max(kMinMass, rb.mass);
  if (rebuilt || kinematic != n.kinematicApplied || mass != n.massApplied) {
    // Bullet sorts a body into the moving ones only when it is added: one that was kinematic
    // must be added again to move.
    if (n.inWorld && kinematic != n.kinematicApplied) {
      world.removeRigidBody(&body);
      n.inWorld = false;
    }
    // Without colliders there is no shape to derive inertia from; a mass of 2 then gives 2 about
    // each axis, and torques still have a finite effect.
    btVector3 inertia(mass, mass, mass);
    if (!n.parts.empty()) n.compound->calculateLocalInertia(mass, inertia);
    body.setMassProps(kinematic ? 0 : mass, kinematic ? btVector3(0, 0, 0) : inertia);
    body.updateInertiaTensor();
    int flags = body.getCollisionFlags();
    body.setCollisionFlags(kinematic ? flags | btCollisionObject::CF_KINEMATIC_OBJECT
                                     : flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    // A change of mass alone skips this block, so the body keeps its velocity and pose.
    if (kinematic != n.kinematicApplied || rebuilt) {
      // Switched either way, the body starts at rest where its node is.
      body.setLinearVelocity({0, 0, 0});
      body.setAngularVelocity({0, 0, 0});
      body.setWorldTransform(node.ToBt());
      body.setInterpolationWorldTransform(node.ToBt());
      // The last written pose no longer describes this body; the hand-move test below waits for
      // the next WriteBack.
      n.hasWritten = false;
    }
    // Forced, because Bullet's plain setter refuses to leave DISABLE_DEACTIVATION, and a released
    // body could then never fall asleep.
    body.forceActivationState(kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    body.activate(true);
    n.kinematicApplied = kinematic;
    n.massApplied = mass;
  }
  // all_of is true for an empty list, hence the first test. A single solid part is enough to keep
  // contact response on.
  bool allTriggers = !n.parts.empty() && std::all_of(n.parts.begin(), n.parts.end(),
                                                     [](const BodyPart& p) { return p.trigger; });
  int flags = body.getCollisionFlags();
  body.setCollisionFlags(allTriggers ? flags | btCollisionObject::CF_NO_CONTACT_RESPONSE
                                     : flags & ~btCollisionObject::CF_NO_CONTACT_RESPONSE);
  body.setDamping(Damping(rb.drag, fixedStep), Damping(rb.angularDrag, fixedStep));
  const int c = rb.constraints;
  // A factor of 0 cancels motion on that axis: FreezePositionX | FreezePositionZ is 2 | 8 = 10 and
  // gives (0, 1, 0).
  body.setLinearFactor({c & FreezePositionX ? 0.0f : 1.0f, c & FreezePositionY ? 0.0f : 1.0f,
                        c & FreezePositionZ ? 0.0f : 1.0f});
  body.setAngularFactor({c & FreezeRotationX ? 0.0f : 1.0f, c & FreezeRotationY ? 0.0f : 1.0f,
                         c & FreezeRotationZ ? 0.0f : 1.0f});
  // Set before addRigidBody, which would otherwise overwrite the body's own gravity with the
  // world's.
  body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  // Bullet multiplies the acceleration by the body's mass here, so this has to follow
  // setMassProps.
  body.setGravity(rb.useGravity && !kinematic ? ToBt(gravity) : btVector3(0, 0, 0));
  if (kinematic) {
    // The interpolation transform is left alone: Bullet derives a kinematic body's velocity from
    // the gap between the two.
    body.setWorldTransform(node.ToBt());
  } else if (n.hasWritten && !node.Near(n.written)) {
    // Moved by hand since the last step: the body goes there.
    body.setWorldTransform(node.ToBt());
    body.setInterpolationWorldTransform(node.ToBt());
    body.activate(true);
  }
  // Added last, since Bullet sorts the body by the mass and flags it has at this moment.
  if (!n.inWorld) {
    world.addRigidBody(&body);
    n.inWorld = true;
  }
}

void Physics::Impl::WriteBack() {
  for (Rigidbody* rb : bodies) {
    Rigidbody::Native& n = *rb->native();
    if (!n.inWorld || rb->isKinematic) continue;
    const btTransform& t = n.body->getWorldTransform();
    rb->transform().SetPosition(FromBt(t.getOrigin()));
    rb->transform().SetRotation(FromBt(t.getRotation()));
    // Read back from the node rather than taken from Bullet, so rounding in the transform
    // conversions is not mistaken for a move by hand.
    n.written = NodePose(*rb);
    n.hasWritten = true;
  }
}

namespace {
// The body brought up to date, or none when it is not simulated.
btRigidBody* Live(const Rigidbody& rb) {
  Rigidbody::Native* n = rb.native();
  if (!n->physics) return nullptr;
  n->physics->Sync();
  return n->inWorld ? n->body.get() : nullptr;
}

// Forces and torques share the modes: a force acts over one fixed step.
void Push(const Rigidbody& rb, Vec3 amount, ForceMode mode, bool angular) {
  btRigidBody* b = Live(rb);
  if (!b || rb.isKinematic) return;
  // Bullet does not move a sleeping body, so it is woken before its velocity changes.
  b->activate(true);
  btVector3 a = ToBt(amount);
  // Mass and inertia play no part in this mode. The axis factors are multiplied in by hand because
  // the velocity setters ignore them, unlike the impulse calls below.
  if (mode == ForceMode::VelocityChange) {
    if (angular)
      b->setAngularVelocity(b->getAngularVelocity() + a * b->getAngularFactor());
    else
      b->setLinearVelocity(b->getLinearVelocity() + a * b->getLinearFactor());
    return;
  }
  // Turns the force into an impulse: 10 over a step of 0.02 is 0.2, which changes the velocity of
  // a mass of 2 by 0.1 at once.
  if (mode == ForceMode::Force) a *= rb.native()->physics->impl().fixedStep;
  if (angular)
    b->applyTorqueImpulse(a);
  else
    b->applyCentralImpulse(a);
}
}  // namespace

void Rigidbody::AddForce(Vec3 force, ForceMode mode) { Push(*this, force, mode, false); }

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) { Push(*this, torque, mode, true); }

Vec3 Rigidbody::velocity() const {
  // Does not sync, so it reports the velocity Bullet holds now, and zero while the body is outside
  // the world.
  btRigidBody* b = _native->inWorld ? _native->body.get() : nullptr;
  return b ? FromBt(b->getLinearVelocity()) : Vec3{};
}

void Rigidbody::SetVelocity(Vec3 v) {
  if (btRigidBody* b = Live(*this); b && !isKinematic) {
    b->setLinearVelocity(ToBt(v));
    b->activate(true);
  }
}

Vec3 Rigidbody::angularVelocity() const {
  btRigidBody* b = _native->inWorld ? _native->body.get() : nullptr;
  return b ? FromBt(b->getAngularVelocity()) : Vec3{};
}

void Rigidbody::SetAngularVelocity(Vec3 w) {
  if (btRigidBody* b = Live(*this); b && !isKinematic) {
    b->setAngularVelocity(ToBt(w));
    b->activate(true);
  }
}

Vec3 Rigidbody::inertiaTensor() const {
  btRigidBody* b = Live(*this);
  if (!b) return {};
  btVector3 inv = b->getInvInertiaDiagLocal();
  // Bullet stores inverses, with 0 standing for infinite inertia; that comes back as 0, as for a
  // kinematic body, instead of dividing by zero.
  auto invert = [](float v) { return v > 0 ? 1 / v : 0.0f; };
  return {invert(inv.x()), invert(inv.y()), invert(inv.z())};
}

bool Rigidbody::IsSleeping() const {
  btRigidBody* b = _native->inWorld ? _native->body.get() : nullptr;
  // A body that merely wants to deactivate still counts as awake.
  return b && b->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace engine::physics3d
