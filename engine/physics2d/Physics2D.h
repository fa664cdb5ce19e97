#pragma once
#include <memory>

#include "engine/Event.h"

namespace engine {
class World;
}

namespace engine::physics2d {

class TriggerBox2D;
class BodyWorld2D;

// The 2D physics of one engine world on Box2D. Stepped once per fixed update: the trigger
// boxes are brought to their rectangles, then every overlap that began or ended is delivered
// in the order Box2D reported it.
class Physics2D {
 public:
  // Box2D works best near metres: world units (canvas pixels) are scaled by this.
  static constexpr float kUnitsPerMetre = 100;

  Physics2D();
  ~Physics2D();
  Physics2D(const Physics2D&) = delete;
  Physics2D& operator=(const Physics2D&) = delete;

  // The world's 2D physics, joined to its fixed update on first use.
  static Physics2D& Of(World& world);

  void Add(TriggerBox2D& box);
  void Remove(TriggerBox2D& box);
  // Syncs the boxes, runs the overlap tests and delivers their changes; then steps the rigid
  // bodies by the fixed step and delivers their contacts.
  void Step();
  // The rigid bodies and colliders of the world, in world units.
  BodyWorld2D& Bodies() { return *_bodies; }

  struct Impl;

 private:
  void Deliver();

  World* _world = nullptr;
  std::unique_ptr<Impl> _impl;
  std::unique_ptr<BodyWorld2D> _bodies;
  Connection _fixedStep;
};

}  // namespace engine::physics2d
