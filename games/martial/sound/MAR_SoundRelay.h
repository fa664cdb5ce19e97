#pragma once
#include "engine/Behaviour.h"
#include "engine/Event.h"

namespace martial {

// Hands what the world and the screens want heard to the sound manager: on the game
// controller's object, its positional effects around the own puppet (none while the stage is
// frozen or without an own puppet), its plain ones and its round's clearing of the sources; on
// either asset, the screens' plain effects.
class MAR_SoundRelay : public engine::Behaviour {
 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void HookScreens();

  engine::Connection _play2D, _play, _clear;
};

}  // namespace martial
