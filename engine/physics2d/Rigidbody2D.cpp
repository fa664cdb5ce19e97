/*
 * Keeps a body's settings and velocities in its own fields and passes them to a Box2D body while
 * one exists. Most setters store a value and then call Apply, which pushes the settings together.
 * Enabling gets a body from the BodyWorld2D and gives it the stored settings and velocities;
 * disabling reads the velocities back before the body goes. Angles are degrees here and radians in
 * Box2D.
 */
#include "engine/physics2d/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/physics2d/BodyWorld2D.h"

namespace engine::physics2d {

namespace {
// Degrees in one radian: values read from Box2D are multiplied by it, values sent are divided, so
// 90 degrees go in as about 1.5708.
constexpr float kDegrees = 57.29578f;
constexpr float kMinMass = 1e-4f, kMaxMass = 1e6f;

b2BodyType B2Type(BodyType2D type) {
  switch (type) {
    case BodyType2D::Kinematic:
      return b2_kinematicBody;
    case BodyType2D::Static:
      return b2_staticBody;
    default:
      return b2_dynamicBody;
  }
}

// Damping and scales Box2D takes: finite, and not negative where it must not be.
float Finite(float value, float fallback, const char* what, const GameObject* go) {
  if (std::isfinite(value)) return value;
  Log::Warning("Rigidbody2D " + go->Name() + ": " + what + " is not finite");
  return fallback;
}
}  // namespace

void Rigidbody2D::SetBodyType(BodyType2D type) {
  _type = type;
  Apply();
}

void Rigidbody2D::SetIsKinematic(bool kinematic) {
  _type = kinematic ? BodyType2D::Kinematic : BodyType2D::Dynamic;
  Apply();
  // A kinematic body feels no forces or damping, so a velocity left over from its dynamic time
  // would carry it on for ever. SetBodyType does not do this.
  if (kinematic) {
    SetVelocity({0, 0});
    SetAngularVelocity(0);
  }
}

void Rigidbody2D::SetMass(float mass) {
  // NaN is tested first because its comparisons are false and it would pass through both max and
  // min. Zero becomes 1e-4, infinity 1e6 and NaN 1.
  float clamped = std::isnan(mass) ? 1 : std::min(std::max(mass, kMinMass), kMaxMass);
  if (clamped != mass)
    Log::Warning("Rigidbody2D " + gameObject()->Name() + ": mass " + std::to_string(mass) +
                 " clamped to " + std::to_string(clamped));
  _mass = clamped;
  Apply();
}

void Rigidbody2D::SetDrag(float drag) {
  _drag = std::max(0.0f, Finite(drag, 0, "drag", gameObject()));
  Apply();
}

void Rigidbody2D::SetAngularDrag(float drag) {
  _angularDrag = std::max(0.0f, Finite(drag, 0, "angular drag", gameObject()));
  Apply();
}

void Rigidbody2D::SetGravityScale(float scale) {
  _gravityScale = Finite(scale, 1, "gravity scale", gameObject());
  Apply();
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
  _freezeRotation = freeze;
  Apply();
}

Vec2 Rigidbody2D::Velocity() const {
  if (!_body) return _velocity;
  b2Vec2 v = _body->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
  // A value that is not finite is dropped without a warning and the old velocity stays.
  if (!std::isfinite(velocity.x) || !std::isfinite(velocity.y)) return;
  _velocity = velocity;
  if (_body) _body->SetLinearVelocity({velocity.x, velocity.y});
}

float Rigidbody2D::AngularVelocity() const {
  return _body ? _body->GetAngularVelocity() * kDegrees : _angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (!std::isfinite(degreesPerSecond)) return;
  _angularVelocity = degreesPerSecond;
  if (_body) _body->SetAngularVelocity(degreesPerSecond / kDegrees);
}

void Rigidbody2D::AddForce(Vec2 impulse) {
  // Without a body the impulse is lost, not kept for the next enable.
  if (!_body || !std::isfinite(impulse.x) || !std::isfinite(impulse.y)) return;
  _body->ApplyLinearImpulseToCenter({impulse.x, impulse.y}, true);
}

Vec2 Rigidbody2D::Position() const {
  if (!_body) {
    Vec3 p = transform().Position();
    return {p.x, p.y};
  }
  b2Vec2 p = _body->GetPosition();
  return {p.x, p.y};
}

float Rigidbody2D::Rotation() const {
  return _body ? _body->GetAngle() * kDegrees : transform().WorldRotationZ();
}

void Rigidbody2D::SetPosition(Vec2 position) {
  Transform& t = transform();
  t.SetPosition({position.x, position.y, t.Position().z});
  if (!_body) return;
  _body->SetTransform({position.x, position.y}, _body->GetAngle());
  // SetTransform does not wake a sleeping body, so a warped one could hang in the air where it was
  // put.
  _body->SetAwake(true);
  _lastPosition = position;
}

void Rigidbody2D::SetRotation(float degrees) {
  Transform& t = transform();
  Vec3 e = t.EulerAngles();
  t.SetEulerAngles({e.x, e.y, degrees});
  if (!_body) return;
  _body->SetTransform(_body->GetPosition(), degrees / kDegrees);
  _body->SetAwake(true);
  // Read back from the transform, so that it matches what later reads of the transform give, even
  // where that differs from `degrees`.
  _lastAngle = t.WorldRotationZ();
}

void Rigidbody2D::Apply() {
  if (!_body) return;
  _body->SetType(B2Type(_type));
  _body->SetLinearDamping(_drag);
  _body->SetAngularDamping(_angularDrag);
  _body->SetGravityScale(_gravityScale);
  _body->SetFixedRotation(_freezeRotation);
  // Comes last because Box2D recomputes the mass from the fixtures when the type or the fixed
  // rotation changes.
  if (_world) _world->UpdateMass(*this);
}

void Rigidbody2D::OnEnable() {
  BodyWorld2D& world = BodyWorld2D::Of(World::Current());
  world.AddBody(*this);
  // Settings go before velocities: Box2D ignores a velocity set on a static body, and changing the
  // fixed rotation clears the spin.
  Apply();
  _body->SetLinearVelocity({_velocity.x, _velocity.y});
  _body->SetAngularVelocity(_angularVelocity / kDegrees);
}

void Rigidbody2D::OnDisable() {
  if (!_world || !_body) return;
  // Must run before RemoveBody, while the getters can still read the live values from the body;
  // OnEnable gives them back.
  _velocity = Velocity();
  _angularVelocity = AngularVelocity();
  _world->RemoveBody(*this);
}

void Rigidbody2D::OnDestroy() {
  if (_world) _world->ForgetBody(*this);
}

}  // namespace engine::physics2d
