#pragma once
#include "engine/Behaviour.h"
#include "engine/Event.h"

namespace martial {

// Hands what the world and the screens want heard to the sound manager: on the game
// controller's object, its positional effects around the own puppet (none while the stage is
// frozen or without an own puppet); on either asset, the screens' plain effects.
class MAR_SoundRelay : public engine::Behaviour {
 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void HookScreens();

  engine::Connection _play2D;
};

}  // namespace martial
