#pragma once
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "games/tank_coop/tank/TBCTankBase.h"

namespace tank_coop {

// Holds a control on the panel for as long as its button is pressed.
class TBCHoldButton : public engine::Behaviour {
 public:
  ControllType type = ControllType::None;

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  bool _holding = false;
};

}  // namespace tank_coop
