#pragma once

namespace engine::physics2d {

class Collider2D;
struct Collision2D;

// Behaviours on a collider's object, or on its body's object, that hear of its contacts after
// each physics step, in the order they were reported.
class IContactHandler2D {
 public:
  virtual ~IContactHandler2D() = default;
  virtual void OnCollisionEnter2D(const Collision2D& collision) {}
  virtual void OnCollisionStay2D(const Collision2D& collision) {}
  virtual void OnCollisionExit2D(const Collision2D& collision) {}
  virtual void OnTriggerEnter2D(Collider2D& other) {}
  virtual void OnTriggerExit2D(Collider2D& other) {}
};

}  // namespace engine::physics2d
