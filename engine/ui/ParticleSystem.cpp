/*
 * Simulates bursts of particles and turns the living ones into coloured quads. Play emits a burst,
 * Update advances it by scaled or unscaled time, and OnPopulateMesh draws from the particle list,
 * so changes to that list mark the vertices dirty.
 */
#include "engine/ui/ParticleSystem.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/Texture.h"

namespace engine::ui {

float ParticleSystem::Random(float lo, float hi) {
  // Seeding waits for the first call, so a randomSeed set after that has no effect.
  if (!_seeded) {
    _rng.seed(randomSeed);
    _seeded = true;
  }
  if (hi <= lo) return lo;
  return std::uniform_real_distribution<float>(lo, hi)(_rng);
}

void ParticleSystem::Play() {
  _playing = true;
  _sinceBurst = 0;
  Emit(count);
}

void ParticleSystem::Stop(bool clear) {
  _playing = false;
  if (clear) Clear();
}

void ParticleSystem::Clear() {
  _particles.clear();
  SetVerticesDirty();
}

void ParticleSystem::Emit(int n) {
  for (int i = 0; i < n; ++i) {
    Particle p;
    float angle = (direction + Random(-spread / 2, spread / 2)) * kDeg2Rad;
    float speed = Random(startSpeedMin, startSpeedMax);
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    // The floor keeps the division by lifetime in OnPopulateMesh away from zero.
    p.lifetime = std::max(0.001f, Random(startLifetimeMin, startLifetimeMax));
    p.size = Random(startSizeMin, startSizeMax);
    _particles.push_back(p);
  }
  SetVerticesDirty();
}

void ParticleSystem::Start() {
  // A Play or Emit made before Start is not doubled by the automatic one.
  if (playOnAwake && !_playing && _particles.empty()) Play();
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  for (Particle& p : _particles) {
    p.age += dt;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
  if (_playing) {
    _sinceBurst += dt;
    // With a duration of zero the loop below would not end, so such a system runs as a single
    // burst.
    if (loop && duration > 0) {
      while (_sinceBurst >= duration) {
        // Subtracting keeps the remainder: 2.5 seconds at a duration of 1 emit two bursts and
        // leave 0.5.
        _sinceBurst -= duration;
        Emit(count);
      }
    } else if (_particles.empty() && _sinceBurst >= 0) {
      _playing = false;  // a single burst has played out
    }
  }
  SetVerticesDirty();
}

void ParticleSystem::Update() {
  if (_particles.empty() && !_playing) return;
  const TimeState& t = world().time();
  Simulate(static_cast<float>(useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime));
}

void ParticleSystem::OnPopulateMesh(VertexHelper& vh) {
  vh.SetTexture(mainTexture());
  Rect uv{0, 0, 1, 1};
  if (sprite && sprite->texture && sprite->texture->Width() > 0 && sprite->texture->Height() > 0) {
    float w = static_cast<float>(sprite->texture->Width()),
          h = static_cast<float>(sprite->texture->Height());
    // Pixels become fractions of the texture: x 32 and width 32 in a texture 128 wide both give
    // 0.25.
    uv = {sprite->rect.x / w, sprite->rect.y / h, sprite->rect.width / w, sprite->rect.height / h};
  }
  for (const Particle& p : _particles) {
    Color c = Lerp(startColor, endColor, Clamp01(p.age / p.lifetime)) * _color;
    float s = p.size / 2;
    vh.AddRect({p.position.x - s, p.position.y - s, p.size, p.size}, uv, c);
  }
}

}  // namespace engine::ui
