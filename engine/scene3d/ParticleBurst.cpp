/*
 * Simulates a short burst of particles on the CPU and hands them to the 3D pass as coloured
 * squares. Play seeds the generator and creates them all at once, Update ages and moves them until
 * none is left, and Quads turns the survivors into world positions.
 */
#include "engine/scene3d/ParticleBurst.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/scene3d/ScenePass.h"

namespace engine::scene3d {

float ParticleBurst::Random(float lo, float hi) {
  if (hi <= lo) return lo;
  return std::uniform_real_distribution<float>(lo, hi)(_rng);
}

void ParticleBurst::OnEnable() { ScenePass::Of(world()); }

void ParticleBurst::Start() {
  if (playOnStart && !_played) Play();
}

void ParticleBurst::Play() {
  // Reseeding makes each Play with the same settings repeat the same burst.
  _rng.seed(seed);
  _played = true;
  _particles.clear();
  Vec3 axis = direction.Normalized();
  if (axis == Vec3{}) axis = {0, 1, 0};
  // Turns the cone's own axis (+z) onto the direction.
  Quat toAxis = Quat::LookRotation(axis, std::fabs(axis.y) > 0.99f ? Vec3{0, 0, 1} : Vec3{0, 1, 0});
  for (int i = 0; i < count; ++i) {
    // Uniform over the cone's cap.
    float cosMax = std::cos(std::clamp(coneAngle, 0.0f, 180.0f) * kDeg2Rad);
    // Equal steps of cosine cover equal areas of a sphere, so directions do not crowd round the
    // axis; at 60 degrees the range is 0.5 to 1.
    float cosT = Random(cosMax, 1), sinT = std::sqrt(std::max(0.0f, 1 - cosT * cosT));
    float phi = Random(0, 2 * kPi);
    Vec3 d = toAxis * Vec3{sinT * std::cos(phi), sinT * std::sin(phi), cosT};
    Particle p;
    p.velocity = d * Random(speedMin, speedMax);
    // The floor keeps age / lifetime from dividing by zero.
    p.lifetime = std::max(1e-3f, Random(lifetimeMin, lifetimeMax));
    _particles.push_back(p);
  }
}

void ParticleBurst::Update() {
  if (!_played) return;
  const float dt = static_cast<float>(Time::deltaTime());
  const Vec3 fall{0, -kGravity * gravity * dt, 0};
  for (Particle& p : _particles) {
    p.age += dt;
    p.velocity += fall;
    p.offset += p.velocity * dt;
  }
  std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
  if (_particles.empty()) {
    // Cleared first, so a further Update returns at once.
    _played = false;
    if (destroyObject)
      Destroy(gameObject());
    else
      Destroy(this);
  }
}

const std::vector<ParticleBurst::Quad>& ParticleBurst::Quads() const {
  _quads.clear();
  const Vec3 origin = transform().Position();
  for (const Particle& p : _particles)
    _quads.push_back(
        {origin + p.offset, size, Lerp(startColor, endColor, Clamp01(p.age / p.lifetime))});
  return _quads;
}

}  // namespace engine::scene3d
