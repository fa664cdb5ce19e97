/*
 * Polls the particle systems under the object each frame and destroys the object once none is
 * alive, from the second update on.
 */
#include "games/martial/objects/MAR_Particle.h"

#include "engine/GameObject.h"
#include "engine/render/WorldParticleSystem.h"

namespace martial {

void MAR_Particle::Update() {
  bool alive = false;
  for (auto* system : gameObject()->GetComponentsInChildren<engine::render::WorldParticleSystem>())
    alive = alive || system->IsAlive();
  // The first frame only starts the bursts.
  if (!_started) {
    _started = true;
    return;
  }
  if (!alive) engine::Destroy(gameObject());
}

}  // namespace martial
