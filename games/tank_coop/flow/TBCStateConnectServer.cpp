/*
 * Hands the panel its match callback before connecting, so that it is in place when matching
 * completes. The callback starts a routine that checks the player data once a frame and then
 * enters the game state; OnDisable stops that routine.
 */
#include "games/tank_coop/flow/TBCStateConnectServer.h"

#include "engine/Log.h"
#include "games/tank_coop/flow/TBCMainScene.h"
#include "games/tank_coop/flow/TBCPhotonDummyUI.h"
#include "games/tank_coop/flow/TBCStateGameMain.h"
#include "rooms/PhotonGameDataManager.h"
#include "rooms/PhotonManager.h"

namespace tank_coop {

void TBCStateConnectServer::OnEnable() {
  StateBase::OnEnable();
  if (_photonDummyUI) _photonDummyUI->Init([this] { OnMatch(); });
  if (common::PhotonManager* manager = common::PhotonManager::Instance()) manager->Connect();
}

void TBCStateConnectServer::OnMatch() {
  engine::Log::Info("called OnMatch");
  _waitForReady = StartRoutine([](TBCStateConnectServer* self) -> engine::Routine {
    while (true) {
      auto* store = common::PhotonGameDataManager::Instance();
      auto* manager = common::PhotonManager::Instance();
      // The counts must agree as well, since an all-ready answer from a partly filled store would
      // overlook players still missing.
      if (store && manager && store->NumberOfPlayers() == manager->NumberOfPlayers() &&
          store->IsAllReadyUsers())
        break;
      co_await engine::NextFrame{};
    }
    TBCMainScene::ChangeState<TBCStateGameMain>();
    (void)self;
  }(this));
}

}  // namespace tank_coop
