#pragma once
#include "rooms/PhotonScene.h"

namespace tank_coop {

// The tank prototype's scene root: the realtime scene base, then the connect state.
class TBCMainScene : public common::PhotonScene<TBCMainScene> {
 protected:
  void Start() override;
};

}  // namespace tank_coop
