#pragma once
#include "engine/Behaviour.h"
#include "engine/Event.h"

namespace martial {

// Sits on the game controller's object and hands what the world and the screens want heard
// to the sound manager: positional effects around the own puppet (none while the stage is
// frozen or without an own puppet), and the screens' plain effects.
class MAR_SoundRelay : public engine::Behaviour {
 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Connection _play2D;
};

}  // namespace martial
