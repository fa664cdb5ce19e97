#pragma once
#include "engine/Behaviour.h"

namespace martial {

// An effect that removes itself once every particle system on it has played out.
class MAR_Particle : public engine::Behaviour {
 protected:
  void Update() override;

 private:
  bool _started = false;
};

}  // namespace martial
