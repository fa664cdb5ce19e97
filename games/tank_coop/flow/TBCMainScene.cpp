/*
 * Starts the realtime scene base, turns on multi-touch and enters the connect state, in that
 * order.
 */
#include "games/tank_coop/flow/TBCMainScene.h"

#include "engine/input/Touches.h"
#include "games/tank_coop/flow/TBCStateConnectServer.h"

namespace tank_coop {

void TBCMainScene::Start() {
  PhotonScene<TBCMainScene>::Start();
  initState(false);
  engine::input::Touches::Of(world()).SetMultiTouchEnabled(true);
  ChangeState<TBCStateConnectServer>();
}

}  // namespace tank_coop
