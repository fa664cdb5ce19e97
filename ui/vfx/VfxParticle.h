#pragma once
#include <functional>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/ui/ParticleSystem.h"

namespace common {

// Sits on a particle effect's object: once its particle system has stopped, reports and removes
// the effect.
class VfxParticle : public engine::Behaviour {
 public:
  void Init(std::function<void(VfxParticle*)> onComplete);
  engine::ui::ParticleSystem* ParticleSystem() const { return _ps.Get(); }

 protected:
  void Update() override;

 private:
  engine::Ref<engine::ui::ParticleSystem> _ps;
  std::function<void(VfxParticle*)> _onComplete;
  bool _completed = false;
};

}  // namespace common
