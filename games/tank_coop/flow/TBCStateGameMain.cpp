/*
 * Runs one match on this client. When the start animation ends, a driver creates a tank, and
 * anyone else creates a turret whose callback later supplies the tank. The state then connects to
 * the tank manager and creates the field, and the master client alone starts the shot supplies.
 * From there events drive it: a new destroyed count redraws the score, and a removed tank leads to
 * a check for a win or loss.
 */
#include "games/tank_coop/flow/TBCStateGameMain.h"

#include <algorithm>

#include "engine/Log.h"
#include "frame/scenes/MySceneManager.h"
#include "games/tank_coop/Constants.h"
#include "games/tank_coop/TBCTemplates.h"
#include "games/tank_coop/field/TBCFieldManager.h"
#include "games/tank_coop/field/TBCTankManager.h"
#include "games/tank_coop/flow/PhotonLeaveRoomUI.h"
#include "games/tank_coop/flow/TBCMapCamera.h"
#include "games/tank_coop/tank/TBCPlayerTank.h"
#include "games/tank_coop/tank/TBCPlayerTurret.h"
#include "platform/realtime/RoomClient.h"
#include "rooms/PhotonGameDataManager.h"
#include "rooms/PhotonManager.h"
#include "server/UserDataManager.h"

namespace tank_coop {

std::string TBCStateGameMain::ScoreText(int32_t team2Destroyed, int32_t team1Destroyed) {
  return "<color=cyan>" + std::to_string(team2Destroyed) + "</color> - <color=white>" +
         std::to_string(team1Destroyed) + "</color>";
}

bool TBCStateGameMain::IsDriver(bool aloneInTeam, const common::PhotonTeamData* team) {
  if (aloneInTeam) return true;
  common::UserDataManager* users = common::UserDataManager::Instance();
  std::vector<int32_t> ids = users ? users->GetUserIDs() : std::vector<int32_t>{};
  // Two teams out of one session: each team's own lowest id drives, or the second team would
  // have gunners only and no tank.
  common::PhotonManager* rooms = common::PhotonManager::Instance();
  // With session ids 7, 3 and 9 and a team holding 7 and 9, the list becomes 7 and 9, and user 7
  // drives. Without team data user 3 would.
  if (team && rooms) {
    std::vector<int32_t> mates;
    for (int32_t id : ids)
      if (team->Contains(rooms->generatePhotonUserID(id))) mates.push_back(id);
    // If no id belongs to the team, the whole session's list stays in use.
    if (!mates.empty()) ids = std::move(mates);
  }
  if (!ids.empty()) {
    std::sort(ids.begin(), ids.end());
    return ids.front() == common::UserDataManager::UserID();
  }
  // With no user ids, the client listed first in the room drives; without a room or players the
  // answer is false.
  const platform::CurrentRoom* room = platform::RoomClient::Of(engine::World::Current()).Room();
  return room && !room->players.empty() && room->players.front().isLocal;
}

void TBCStateGameMain::Start() {
  if (_backButton) {
    _backButton->Init([] {
      // Back to a fresh prototype: the same scene, loaded again.
      if (MySceneManager* scenes = MySceneManager::Instance())
        scenes->ChangeScene(scenes->CurrentSceneType(), {}, true, FadeManager::FadeColorType::None);
    });
    // Stays hidden until CheckWinLose settles the match.
    _backButton->gameObject()->SetActive(false);
  }
}

void TBCStateGameMain::OnEnable() {
  StateBase::OnEnable();
  if (_winText) _winText->SetActive(false);
  if (_loseText) _loseText->SetActive(false);
}

void TBCStateGameMain::OnStartAnimationComplete() {
  // A repeated call must not create a second tank or turret.
  if (_started) return;
  _started = true;
  common::PhotonGameDataManager* store = common::PhotonGameDataManager::Instance();
  // Without a store the team is 0 and its data null, so alone is false and IsDriver decides from
  // the user ids or the room.
  _teamId = store ? store->CurrentTeamId() : 0;
  const common::PhotonTeamData* team = store ? store->GetTeamData(_teamId) : nullptr;
  bool alone = team && team->NumberOfPlayers() == 1;
  platform::RoomClient& client = platform::RoomClient::Of(world());
  if (IsDriver(alone, team)) {
    engine::GameObject* object = client.Instantiate(TBCPlayerTank::kTemplate, {0, 0, 0}, {0, 0, 0});
    if (auto* tank = object ? object->GetComponent<TBCPlayerTank>() : nullptr) {
      tank->Init(_teamId, alone);
      _myTank = tank;
      if (_mapCamera) _mapCamera->Follow(tank);
    }
    // Must follow the assignment of _myTank, because SetViewType changes the layer only of a tank
    // it already knows.
    SetViewType(TBCViewType::ThirdPersonView);
    if (_mapImage) _mapImage->SetActive(false);
  } else {
    engine::GameObject* object =
        client.Instantiate(TBCPlayerTurret::kTemplate, {0, 0, 0}, {0, 0, 0});
    if (auto* turret = object ? object->GetComponent<TBCPlayerTurret>() : nullptr) {
      _myTurret = turret;
      // The callback may run after this state has gone; the Ref then reads as null, where a
      // captured this would dangle.
      engine::Ref<TBCStateGameMain> self(this);
      turret->Init(
          _teamId,
          [self](TBCPlayerTank* tank) {
            if (!self) return;
            engine::Log::Info("INIT MAP CAMERA");
            if (self->_mapCamera) self->_mapCamera->Follow(tank);
            self->_myTank = tank;
            // The view was set before there was a tank: put its parts on the view's layer now,
            // or the gunsight looks out from inside the hull.
            self->SetViewType(TBCView::Current());
          },
          true);
    }
    SetViewType(TBCViewType::FirstPersonView);
    if (_mapImage) _mapImage->SetActive(true);
  }
  if (TBCTankManager* tanks = TBCTankManager::Instance()) {
    // Additions are ignored: while the teams are still filling up, the first one listed has no
    // rival yet and would already count as the winner.
    _tankList = tanks->UpdateTankListListener.Connect([this](TBCPlayerTank*, bool added) {
      if (!added) CheckWinLose();
    });
    _destroyedCounts = tanks->UpdateDestroyedCountListener.Connect([this] { UpdateScore(); });
  }
  if (TBCFieldManager* field = TBCFieldManager::Instance()) {
    field->CreateField();
    if (client.IsMasterClient()) field->StartSupplyShots();
  }
  UpdateScore();
}

void TBCStateGameMain::SetViewType(TBCViewType view) {
  // Stored even when there is no tank, so that the turret's callback can apply the current view
  // once the tank is known.
  TBCView::Set(view);
  if (!_myTank) return;
  auto layer =
      view == TBCViewType::FirstPersonView ? Constants::LayerId::MyTank : Constants::LayerId::Model;
  TBCPlayerTankLook::SetLayer(_myTank->gameObject(), static_cast<int32_t>(layer));
}

void TBCStateGameMain::OnClickChangeView(TBCViewType view) { SetViewType(view); }

void TBCStateGameMain::OnToggleMap() {
  if (_mapImage) _mapImage->SetActive(!_mapImage->ActiveSelf());
}

void TBCStateGameMain::UpdateScore() {
  TBCTankManager* tanks = TBCTankManager::Instance();
  // With team 2 destroyed three times and team 1 once, the text reads 3 - 1, whichever team this
  // client is in.
  if (_scoreText && tanks)
    _scoreText->SetText(ScoreText(tanks->GetDestroyedCount(2), tanks->GetDestroyedCount(1)));
}

void TBCStateGameMain::CheckWinLose() {
  TBCTankManager* tanks = TBCTankManager::Instance();
  // The first result stands: tanks removed after the end change nothing.
  if (!tanks || _over) return;
  bool win = tanks->IsWin(_teamId);
  // Neither holds while another team still has tanks and so does this one, or when this team was
  // never listed; the match then goes on.
  bool lose = !win && tanks->IsLose(_teamId);
  if (!win && !lose) return;
  _over = true;
  if (win && _winText) _winText->SetActive(true);
  if (lose && _loseText) _loseText->SetActive(true);
  if (_backButton) _backButton->gameObject()->SetActive(true);
  if (TBCFieldManager* field = TBCFieldManager::Instance()) field->StopSupplyShots();
}

void TBCStateGameMain::OnDisable() {
  // Also reached after CheckWinLose has stopped the supplies and on clients that never started
  // them, so StopSupplyShots has to accept a call when none are running.
  if (TBCFieldManager* field = TBCFieldManager::Instance()) field->StopSupplyShots();
  _tankList.Disconnect();
  _destroyedCounts.Disconnect();
}

}  // namespace tank_coop
