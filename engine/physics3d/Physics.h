#pragma once
#include <memory>
#include <vector>

#include "engine/Event.h"
#include "engine/Math.h"

namespace engine {
class World;
}

namespace engine::physics3d {

class Collider;
class Rigidbody;

struct RaycastHit {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;
  Vec3 point;
  Vec3 normal;
  float distance = 0;
};

// The physics of one engine world: gravity (0, -9.81, 0), stepped once per fixed update
// after the components' FixedUpdate; contacts that began are delivered after the step.
class Physics {
 public:
  static constexpr float kDefaultGravity = -9.81f;
  static constexpr int kAllLayers = ~0;

  Physics();
  ~Physics();
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;

  // The world's physics, joined to its fixed update on first use.
  static Physics& Of(World& world);

  Vec3 gravity() const { return _gravity; }
  void SetGravity(Vec3 g) { _gravity = g; }

  // The nearest enabled collider on the layers of `layerMask` that the ray meets within
  // `maxDistance`.
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = 1e6f,
               int layerMask = kAllLayers);
  // One step of `seconds` (the fixed update calls it).
  void Step(float seconds);
  // Brings every collider and body up to its node and settings (ray casts and steps do this).
  void Sync();

  struct Impl;
  Impl& impl() { return *_impl; }

 private:
  void DeliverContacts();

  World* _world = nullptr;
  Vec3 _gravity{0, kDefaultGravity, 0};
  std::unique_ptr<Impl> _impl;
  Connection _fixedStep;
};

}  // namespace engine::physics3d
