#pragma once
#include <cstdint>
#include <random>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace engine::scene3d {

// A burst of particles under a node: `count` particles leave the node at `speed` within a
// cone of `coneAngle` degrees about `direction`, fall with `gravity` x 9.81, fade from
// startColor to endColor over their life and are drawn as camera-facing squares, sorted with
// the triangles of the 3D pass. They move with the node (their positions are offsets from it).
// After the last particle the burst frees its node (or only itself without destroyObject).
class ParticleBurst : public Behaviour {
 public:
  int count = 30;
  float lifetimeMin = 0.6f, lifetimeMax = 1.0f;  // seconds
  float speedMin = 2, speedMax = 4;              // units per second
  Vec3 direction{0, 1, 0};                       // world space
  float coneAngle = 30;                          // degrees from the direction
  float gravity = 1;                             // times (0, -9.81, 0)
  float size = 0.1f;                             // units
  Color startColor = Color::White();
  Color endColor{1, 1, 1, 0};
  uint32_t seed = 1;
  bool playOnStart = true;
  bool destroyObject = true;

  static constexpr float kGravity = 9.81f;

  void Play();
  int ParticleCount() const { return static_cast<int>(_particles.size()); }
  bool IsAlive() const { return _played && !_particles.empty(); }

  // What the 3D pass draws: world centres, sizes and colours of the live particles.
  struct Quad {
    Vec3 position;
    float size;
    Color color;
  };
  const std::vector<Quad>& Quads() const;

 protected:
  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  struct Particle {
    Vec3 offset, velocity;
    float age = 0, lifetime = 1;
  };
  float Random(float lo, float hi);

  std::vector<Particle> _particles;
  mutable std::vector<Quad> _quads;
  std::mt19937 _rng{1};
  bool _played = false;
};

}  // namespace engine::scene3d
