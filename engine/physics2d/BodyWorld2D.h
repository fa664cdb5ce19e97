#pragma once
#include <cstdint>
#include <memory>

#include "engine/Math.h"

class b2World;

namespace engine {
class World;
}

namespace engine::physics2d {

class Collider2D;
class Rigidbody2D;

// The rigid bodies and colliders of one engine world on a Box2D world, stepped at the world's
// fixed step. Contacts reported during a step are queued and delivered after it, in order:
// enter, then exit, as Box2D reported them, then stay for every pair still touching.
class BodyWorld2D {
 public:
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;

  BodyWorld2D();
  ~BodyWorld2D();
  BodyWorld2D(const BodyWorld2D&) = delete;
  BodyWorld2D& operator=(const BodyWorld2D&) = delete;

  // The world's bodies, joined to its fixed step on first use.
  static BodyWorld2D& Of(World& world);

  Vec2 Gravity() const;
  void SetGravity(Vec2 gravity);

  // An ignored pair passes through each other; kept until un-ignored or a side is destroyed.
  void IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore = true);
  bool GetIgnoreCollision(const Collider2D& a, const Collider2D& b) const;

  void AddBody(Rigidbody2D& body);
  void RemoveBody(Rigidbody2D& body);
  void AddCollider(Collider2D& collider);
  // Ends the collider's contacts and tells both sides of each at once.
  void RemoveCollider(Collider2D& collider);
  void ForgetCollider(Collider2D& collider);
  void ForgetBody(Rigidbody2D& body);
  // Puts the body's mass on Box2D's shapes (mass from the body, spread as the shapes are).
  void UpdateMass(Rigidbody2D& body);

  bool Empty() const;
  void Step(float seconds);

  // The Box2D world underneath, for tools that read or copy the bodies as they stand; changing
  // it behind the adapter's back is not supported.
  b2World& Box2D();

  struct Impl;

 private:
  std::unique_ptr<Impl> _impl;
};

}  // namespace engine::physics2d
