#pragma once
#include <cstdint>
#include <random>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Math.h"

namespace engine::render {

class Camera;
class DrawList;

// A burst of particles in the 2D world: each Play emits `count` particles from the object's
// position in a cone; they fly, fall with gravity, shrink and fade over their life, and are
// drawn as small squares in world units after the sprites of every camera that shows the layer.
class WorldParticleSystem : public Behaviour {
 public:
  int count = 12;
  bool loop = false;
  bool playOnAwake = true;
  float duration = 1;  // seconds between bursts when looping
  float startLifetimeMin = 0.4f, startLifetimeMax = 0.8f;
  float startSpeedMin = 2, startSpeedMax = 5;  // world units per second
  float startSizeMin = 0.2f, startSizeMax = 0.4f;
  float direction = 90, spread = 360;  // degrees
  Vec2 gravity{0, -4};
  Color startColor = Color::White();
  Color endColor{1, 1, 1, 0};
  uint32_t randomSeed = 1;

  void Play();
  void Stop(bool clear = false);
  bool IsPlaying() const { return _playing; }
  bool IsAlive() const { return _playing || !_particles.empty(); }
  int particleCount() const { return static_cast<int>(_particles.size()); }
  void Emit(const Camera& camera, DrawList& out) const;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct Particle {
    Vec2 position, velocity;
    float age = 0, lifetime = 1, size = 1;
  };
  float Random(float lo, float hi);
  void Burst();

  std::vector<Particle> _particles;
  std::mt19937 _rng{1};
  bool _playing = false;
  float _sinceBurst = 0;
  Connection _pass;
};

}  // namespace engine::render
