/*
 * Connects the test's screens: select mode leads either to the connect state or to browsing, and
 * both of those connect to the room manager when enabled. The chosen layout travels through static
 * values, which the connect state reads as it is enabled.
 */
#include "devtools/tools/matching/MATStates.h"

#include "devtools/tools/matching/MATMainScene.h"
#include "devtools/tools/matching/MATPhotonBrowsingView.h"
#include "devtools/tools/matching/MATPhotonDummyUI.h"
#include "devtools/tools/matching/SelectModeDummyView.h"
#include "engine/Log.h"
#include "rooms/PhotonManager.h"

namespace matching_test {

void MATStateSelectMode::OnEnable() {
  StateBase::OnEnable();
  auto* view = _view.Get();
  if (!view) return;
  view->Init(
      [](int32_t teams, int32_t players, common::Constants::MatchingMode mode) {
        // The values are stored before the state changes, since the connect state reads them in
        // its OnEnable; the other order would hand it the previous choice.
        _numberOfTeamsValue = teams;
        _numberOfPlayersValue = players;
        _matchingModeValue = mode;
        MATMainScene::ChangeState<MATStateConnectServer>();
      },
      [] { MATMainScene::ChangeState<MATStateBrowsing>(); });
}

void MATStateConnectServer::OnEnable() {
  StateBase::OnEnable();
  engine::Ref<MATStateConnectServer> self(this);
  if (auto* ui = _dummyUI.Get())
    ui->Init(
        [self] {
          if (auto* me = self.Get()) me->OnMatch();
        },
        MATStateSelectMode::NumberOfTeams(), MATStateSelectMode::NumberOfPlayers(),
        MATStateSelectMode::MatchingMode());
  common::PhotonManager* manager = common::PhotonManager::Instance();
  if (!manager) return;
  // Comes after the panel's Init, which clears the status text and would otherwise wipe a status
  // set by a join event.
  manager->Connect();
  _cancelConnection = manager->OnMatchingCancelListener.Connect([self] {
    if (auto* me = self.Get()) me->OnCancelMatching();
  });
}

void MATStateConnectServer::OnMatch() { engine::Log::Info("called OnMatch"); }

void MATStateConnectServer::OnCancelMatching() { engine::Log::Info("Cancel Matching"); }

void MATStateBrowsing::OnEnable() {
  StateBase::OnEnable();
  if (auto* view = _view.Get()) view->Init();
  if (common::PhotonManager* manager = common::PhotonManager::Instance()) manager->Connect();
}

}  // namespace matching_test
