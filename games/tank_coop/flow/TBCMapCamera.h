#pragma once
#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace tank_coop {

class TBCPlayerTank;

// The map camera: stands `height` above the followed tank and looks straight down.
class TBCMapCamera : public engine::Behaviour {
 public:
  float height = 10;
  void Follow(TBCPlayerTank* tank);
  TBCPlayerTank* Target() const { return _tank.Get(); }

 protected:
  void LateUpdate() override;

 private:
  engine::Ref<TBCPlayerTank> _tank;
};

}  // namespace tank_coop
