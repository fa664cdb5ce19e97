#pragma once
#include <cstdint>
#include <random>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

// A small burst of particles on a canvas: each Play emits `count` particles from the pivot in
// a cone, which fly at their start speed, fall with gravity, change colour over their life and
// are drawn as small quads (of the sprite when there is one). Looping systems burst again every
// `duration` seconds until stopped.
class ParticleSystem : public Graphic {
 public:
  int count = 20;
  float duration = 1;  // seconds between bursts when looping
  bool loop = false;
  bool playOnAwake = true;
  bool useUnscaledTime = false;
  float startLifetimeMin = 1, startLifetimeMax = 1;  // seconds
  float startSpeedMin = 200, startSpeedMax = 400;    // canvas units per second
  float startSizeMin = 16, startSizeMax = 16;        // canvas units
  float direction = 90;                              // degrees, 0 points right, 90 up
  float spread = 360;                                // degrees around the direction
  Vec2 gravity{0, -600};                             // canvas units per second squared
  // Colour over life: from startColor to endColor, multiplied with the graphic's colour.
  Color startColor = Color::White();
  Color endColor{1, 1, 1, 0};
  render::SpritePtr sprite;
  uint32_t randomSeed = 1;

  void Play();
  // Stops emitting; with clear the particles alive go too.
  void Stop(bool clear = false);
  void Clear();
  void Emit(int n);
  // From Play until stopped, or for a single burst until its last particle has died.
  bool IsPlaying() const { return _playing; }
  bool IsAlive() const { return _playing || !_particles.empty(); }
  int particleCount() const { return static_cast<int>(_particles.size()); }

  const render::Texture* mainTexture() const override {
    return sprite ? sprite->texture.get() : nullptr;
  }

 protected:
  void Start() override;
  void Update() override;
  void OnPopulateMesh(VertexHelper& vh) override;

 private:
  struct Particle {
    Vec2 position, velocity;
    float age = 0, lifetime = 1, size = 1;
  };
  float Random(float lo, float hi);
  void Simulate(float dt);

  std::vector<Particle> _particles;
  std::mt19937 _rng{1};
  bool _seeded = false;
  bool _playing = false;
  float _sinceBurst = 0;
};

}  // namespace engine::ui
