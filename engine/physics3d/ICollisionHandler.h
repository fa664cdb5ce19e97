#pragma once
#include "engine/Math.h"

namespace engine::physics3d {

class Collider;
class Rigidbody;

// A contact that began in the last fixed step, as seen from one side.
struct Collision {
  Collider* collider = nullptr;    // the other collider
  Rigidbody* rigidbody = nullptr;  // its body, or none (static)
  Vec3 point;                      // a contact point in world space
  Vec3 relativeVelocity;           // of the other side against this one
};

// Behaviours on a collider's node (and on its body's node) that hear of the contacts and
// trigger overlaps beginning; delivered after the fixed step.
class ICollisionHandler {
 public:
  virtual ~ICollisionHandler() = default;
  virtual void OnCollisionEnter(const Collision& collision) {}
  virtual void OnTriggerEnter(Collider& other) {}
};

}  // namespace engine::physics3d
