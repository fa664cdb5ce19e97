/*
 * Simulates particles on the CPU and adds them to a camera's draw list through a CameraPasses
 * connection. Play fills _particles by way of Burst, Update ages, moves and removes them, and Emit
 * only reads them, so several cameras can draw the same state. Stop without clear lets living
 * particles finish.
 */
#include "engine/render/WorldParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraPasses.h"
#include "engine/render/DrawList.h"

namespace engine::render {

void WorldParticleSystem::Awake() {
  // Seeded once, so changing randomSeed after Awake has no effect.
  _rng.seed(randomSeed);
  _pass = world().Service<CameraPasses>().passes.Connect(
      [this](const Camera& camera, Vec2, DrawList& out) {
        if (IsActiveAndEnabled() && (camera.cullingMask & (1 << (gameObject()->Layer & 31))) != 0)
          Emit(camera, out);
      });
}

// The callback captures this, so it must be disconnected before the object goes.
void WorldParticleSystem::OnDestroy() { _pass.Disconnect(); }

void WorldParticleSystem::Start() {
  // A Play made before Start is not repeated, which would double the burst.
  if (playOnAwake && !_playing) Play();
}

void WorldParticleSystem::Play() {
  _playing = true;
  _sinceBurst = 0;
  Burst();
}

void WorldParticleSystem::Stop(bool clear) {
  _playing = false;
  if (clear) _particles.clear();
}

float WorldParticleSystem::Random(float lo, float hi) {
  // An empty or reversed range gives lo and draws nothing from _rng.
  if (!(hi > lo)) return lo;
  return std::uniform_real_distribution<float>(lo, hi)(_rng);
}

void WorldParticleSystem::Burst() {
  Vec3 origin = transform().Position();
  float scale = transform().LocalScale().x;
  for (int i = 0; i < count; ++i) {
    // Half the spread lies on each side: 90 with spread 360 covers -90 to 270 degrees.
    float a = (direction + Random(-spread / 2, spread / 2)) * 3.14159265f / 180;
    float speed = Random(startSpeedMin, startSpeedMax) * scale;
    Particle p;
    p.position = {origin.x, origin.y};
    p.velocity = {std::cos(a) * speed, std::sin(a) * speed};
    // The floor keeps Emit from dividing by zero.
    p.lifetime = std::max(0.01f, Random(startLifetimeMin, startLifetimeMax));
    p.size = Random(startSizeMin, startSizeMax) * scale;
    _particles.push_back(p);
  }
}

void WorldParticleSystem::Update() {
  auto dt = static_cast<float>(Time::deltaTime());
  for (auto& p : _particles) {
    p.age += dt;
    p.velocity = p.velocity + gravity * dt;
    p.position = p.position + p.velocity * dt;
  }
  std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!_playing) return;
  _sinceBurst += dt;
  // Time past duration is dropped, and one long frame gives one burst at most.
  if (loop && _sinceBurst >= duration) {
    _sinceBurst = 0;
    Burst();
  } else if (!loop && _particles.empty()) {
    _playing = false;
  }
}

void WorldParticleSystem::Emit(const Camera& camera, DrawList& out) const {
  for (const auto& p : _particles) {
    float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    Color c = Lerp(startColor, endColor, t);
    // Half the side, shrinking to half its size: 0.4 gives 0.2 at birth and 0.1 at the end.
    float h = p.size * (1 - 0.5f * t) / 2;
    Vec2 corners[4];
    Vec2 local[4] = {{-h, -h}, {-h, h}, {h, h}, {h, -h}};
    for (int i = 0; i < 4; ++i)
      corners[i] =
          camera.WorldToScreenPoint(Vec3{p.position.x + local[i].x, p.position.y + local[i].y, 0});
    out.AddQuad(nullptr, corners, Rect{0, 0, 1, 1}, c);
  }
}

}  // namespace engine::render
