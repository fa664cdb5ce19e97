#pragma once
#include "engine/Math.h"

namespace engine::physics2d {

class Collider2D;
class Rigidbody2D;

// One contact as its receiver sees it: its own collider first, the other second. The point
// and the velocities are taken when the contact was reported, before the step resolved it.
struct Collision2D {
  Collider2D* collider = nullptr;
  Collider2D* otherCollider = nullptr;
  Rigidbody2D* rigidbody = nullptr;       // none for a collider on no body
  Rigidbody2D* otherRigidbody = nullptr;  // none for a collider on no body
  Vec2 point;                             // first contact point, world units
  Vec2 velocity;                          // of the receiver's body
  Vec2 otherVelocity;                     // of the other body
  Vec2 relativeVelocity() const {
    return {otherVelocity.x - velocity.x, otherVelocity.y - velocity.y};
  }
};

}  // namespace engine::physics2d
