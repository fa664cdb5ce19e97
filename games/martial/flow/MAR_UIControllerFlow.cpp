// The match state machine of MAR_UIController: its start, the reaction to "ste" with the
// catch-up work for skipped states, the friend flow up to the first play, earns, leavers and
// the application going to and coming back from the background.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "frame/bridge/FirebaseAnalytics.h"
#include "frame/bridge/UnityMessageManagerWrapper.h"
#include "frame/data/ApplicationDataManager.h"
#include "games/martial/core/MAR_RoomProperties.h"
#include "games/martial/core/MAR_Tables.h"
#include "games/martial/core/MAR_Util.h"
#include "games/martial/flow/Constants.h"
#include "games/martial/flow/MAR_FlowScreens.h"
#include "games/martial/flow/MAR_FlowSupport.h"
#include "games/martial/flow/MAR_UISettings.h"
#include "games/martial/screens/MAR_UIController.h"
#include "games/martial/screens/MAR_UIDialog.h"
#include "games/martial/screens/MAR_UIGame.h"
#include "games/martial/screens/MAR_UITitle.h"
#include "games/martial/world/MAR_GameController.h"
#include "games/martial/world/MAR_Puppet.h"
#include "platform/realtime/RoomClient.h"
#include "ui/kit/UiKit.h"

namespace martial {

using flow::Game;
using C = MAR_GameControllerConstants;

// Loads the tables and prepares the HUD and screens. Init runs on the screens before
// ResetLocalize, and screens that are not set are skipped.
void MAR_UIController::InitFlow() {
  currentStatus = State::Launch;
  if (!modeDataJson.empty()) modeDataList = MAR_Tables::LoadModes(modeDataJson);
  if (!ruleDataJson.empty()) ruleDataList = MAR_Tables::LoadRules(ruleDataJson);
  if (uiGame) uiGame->Init();
  for (MAR_UIBase* screen :
       {static_cast<MAR_UIBase*>(uiTitle.Get()), static_cast<MAR_UIBase*>(uiModeSelector.Get()),
        uiMatchmaking.Get(), uiMatchFixed.Get(), static_cast<MAR_UIBase*>(uiRoleAssignment.Get()),
        static_cast<MAR_UIBase*>(uiRoleFixed.Get()), static_cast<MAR_UIBase*>(uiResult.Get()),
        static_cast<MAR_UIBase*>(uiScoreBoard.Get()), static_cast<MAR_UIBase*>(uiScoreOne.Get()),
        uiMatchResult.Get()})
    if (screen) screen->Init();
  if (uiModeSelector) uiModeSelector->ResetLocalize();
  if (uiRoleAssignment) uiRoleAssignment->ResetLocalize();
  if (uiResult) uiResult->ResetLocalize();
  if (uiScoreBoard) uiScoreBoard->ResetLocalize();
  if (uiScoreOne) uiScoreOne->ResetLocalize();
  if (!gameObject()->GetComponent<MAR_UIControllerRoomEvents>())
    gameObject()->AddComponent<MAR_UIControllerRoomEvents>();
}

void MAR_UIController::EnableDebugTool() {
  if (MAR_Util::IsDebug() && MAR_Util::IsMasterClient() && uiSettings)
    uiSettings->SetDebugToolInteractable(true);
}

// Binds this controller to the room once. Without a room nothing is marked, so a later call can
// still attach; OnApplicationBackground leaves the room alone until this has happened.
void MAR_UIController::AttachFlow() {
  MAR_RoomProperties* room = roomProperties();
  if (!room || _attached) return;
  _attached = true;
  room->SetController(this);
  if (uiGame) room->SetHud(uiGame.Get());
  SetMasterInteractable(false);
}

bool MAR_UIController::StatusIs(State state) const {
  MAR_RoomProperties* room = roomProperties();
  return room && room->Status() == state;
}

// Advances the match for the group. It does nothing on a client that is not the master, so screen
// callbacks may call it on any client and the status is still written by the master alone.
void MAR_UIController::SaveStatus(State state) {
  MAR_RoomProperties* room = roomProperties();
  if (!room || !MAR_Util::IsMasterClient()) return;
  room->SetStatus(state);
  room->Save();
}

void MAR_UIController::SendLog(const std::string& key, const std::string& value) {
  UnityMessageManagerWrapper::SendLogEvent(Constants::FIREBASE_EVENT_NAME, {{key, value}});
}

// Starts the flow. Versus mode hands over to versusFlow; otherwise the title is shown and the
// friend flow either goes straight to Enter or connects and waits for OnMatching.
void MAR_UIController::Launch() {
  if (launchHandler) return launchHandler();
  AttachFlow();
  ShowBackground(0, nullptr, 0.2f);
  if (flow::IsVersusMode()) {
    EnableDebugTool();
    if (versusFlow)
      versusFlow->Launch();
    else
      engine::Log::Warning("MAR_UIController: no versus flow installed");
    return;
  }
  flow::ShowScreen(uiTitle.Get(), nullptr, 0.2f);
  if (!MAR_Util::UseNetwork() || MAR_Util::IsObserver() ||
      (MAR_Util::IsKestrona() && MAR_Util::GetKestronaPlayerCount() < 2)) {
    SaveStatus(State::Enter);
    return;
  }
  platform::RoomClient::Of(gameObject()->world()).SetTargetCache(true);
  MAR_Util* util = MAR_Util::Instance();
  if (!util) return;
  // Both listeners are connected before either Connect call below, so an early answer is not
  // missed.
  _onMatching = util->OnMatchingListener.Connect([this] { OnMatching(); });
  _onJoinedLobby = util->OnJoinedLobbyListener.Connect([] {
    if (MAR_Util* u = MAR_Util::Instance()) u->StartMatching(common::Constants::MatchingGameResult::None);
  });
  if (!MAR_Util::IsKestrona() || !uiTitle) {
    MAR_Util::Connect();
    return;
  }
  uiTitle->SetInfoLabel(common::kit::Translate("martial_waitOthers"));
  uiTitle->ShowInfoLabel([] { MAR_Util::Connect(); }, 0.2f, 0);
}

// When IsKestrona holds, the client reports ready and joins the Done barrier, whose Launch step
// moves the room to Enter once the group is ready. Otherwise the title shows the player count and
// the master gets the enter button.
void MAR_UIController::OnMatching() {
  if (MAR_Util::IsKestrona()) {
    MAR_Util::NetworkReady();
    Done();
    return;
  }
  MAR_Util* util = MAR_Util::Instance();
  if (util) {
    auto count = [this](const platform::RoomPlayer&) { UpdatePlayerCount(); };
    _onPlayerEnteredCount = util->OnPlayerEnteredRoomListener.Connect(count);
    _onPlayerLeftCount = util->OnPlayerLeftRoomListener.Connect(count);
  }
  if (!uiTitle) return UpdatePlayerCount();
  engine::Ref<MAR_UIController> self(this);
  uiTitle->ShowPlayerCount(
      [self] {
        if (self) self->UpdatePlayerCount();
      },
      0.2f);
}

// Runs again for players entering or leaving, since the master may have changed: the enter button
// and the waiting label are set from the current master state, not toggled.
void MAR_UIController::UpdatePlayerCount() {
  const bool master = MAR_Util::IsMasterClient();
  if (uiTitle) {
    uiTitle->SetEnterButtonActive(master, 0.2f);
    if (master) {
      uiTitle->HideInfoLabel(nullptr, 0.2f);
    } else {
      uiTitle->SetInfoLabel(common::kit::Translate("martial_waitHost"));
      uiTitle->ShowInfoLabel(nullptr, 0.2f, 0);
    }
  }
  SetMasterInteractable(true);
  if (uiTitle) uiTitle->UpdatePlayerCount();
}

// Called on Enter. Left connected, a later join or leave would run UpdatePlayerCount and open the
// input and title controls again in the middle of the match.
void MAR_UIController::DropMatchingListeners() {
  _onMatching.Disconnect();
  _onPlayerEnteredCount.Disconnect();
  _onPlayerLeftCount.Disconnect();
}

// Reacts to the room's status, however often it is called: an unchanged status returns early,
// which lets OnApplicationBackground call it freely after a pause.
void MAR_UIController::UpdateStatus() {
  MAR_RoomProperties* room = roomProperties();
  if (!room) return;
  const State state = room->Status();
  engine::Log::Info(std::string("UpdateStatus roomProperties.Status:") + flow::StateName(state) +
                    " currentStatus:" + flow::StateName(currentStatus));
  if (state == currentStatus) return;
  // The current state moves before the step runs: offline a step's own write comes back
  // inside it, and that later state must not be overwritten by this one afterwards.
  const State from = currentStatus;
  currentStatus = state;
  if (flow::IsVersusMode()) {
    if (versusFlow) versusFlow->UpdateStatusVersusMode(state);
    return;
  }
  UpdateStatusFriendMode(state, from);
}

void MAR_UIController::UpdateRoleData() {
  MAR_GameController* game = Game();
  MAR_RoomProperties* room = roomProperties();
  if (!game || !room) return;
  for (int r = 0; r < 4; ++r) {
    const uint8_t team = room->GetRoleTeam(r);
    // Team 0 marks a role slot that is not in use and gets no role.
    if (team == 0) continue;
    game->AddRole(static_cast<uint8_t>(r), team, room->GetRoleActorNumbers(r));
  }
}

// Runs first the work of states that were passed over, then the step of the state reached.
// UpdateStatus has checked the room, which is used here without a test; screens and game may be
// absent.
void MAR_UIController::UpdateStatusFriendMode(State state, State from) {
  MAR_RoomProperties* room = roomProperties();
  MAR_GameController* game = Game();
  const int s = static_cast<int>(state);
  const int c = static_cast<int>(from);
  engine::Ref<MAR_UIController> self(this);

  // Each block runs when the change crosses its threshold, going from at most the lower number to
  // at least the higher. A jump from 1 to 8 runs all but this first one; a step from 6 to 7 runs
  // just the SetRole block. The order matters, as later blocks use the mode and roles set by
  // earlier ones.
  if (s >= 2 && c <= 0) flow::HideScreen(uiTitle.Get(), nullptr, 0);
  if (s >= 2 && c <= 1) {
    currentModeData = MAR_Tables::FindMode(modeDataList, room->ModeDataId());
    // Climb-down goes from ModeSelected straight to RoleFixed, so its single role is added here
    // rather than after role assignment; the empty-list test keeps it from being added twice.
    if (currentModeData && currentModeData->mode == C::ModeClimbDown && game &&
        game->roleList.empty())
      game->AddRole(0, room->GetRoleTeam(0), room->GetRoleActorNumbers(0));
  }
  if (s >= 6 && c <= 5 && game && game->roleList.empty()) UpdateRoleData();
  if (s >= 7 && c <= 6 && game && uiGame)
    if (MAR_Role* local = game->GetLocalRole()) uiGame->SetRole(*local);
  // Screens not needed any more are destroyed and their pointers cleared, so that later null
  // checks skip them. Which score screens go depends on the mode: climb-down keeps uiScoreOne, the
  // others keep uiResult and uiScoreBoard.
  if (s >= 8 && c <= 7) {
    flow::DestroyScreen(uiModeSelector.Get());
    flow::DestroyScreen(uiRoleAssignment.Get());
    flow::DestroyScreen(uiRoleFixed.Get());
    uiModeSelector = nullptr;
    uiRoleAssignment = nullptr;
    uiRoleFixed = nullptr;
    if (currentModeData && currentModeData->mode == C::ModeClimbDown) {
      flow::DestroyScreen(uiResult.Get());
      flow::DestroyScreen(uiScoreBoard.Get());
      uiResult = nullptr;
      uiScoreBoard = nullptr;
    } else {
      flow::DestroyScreen(uiScoreOne.Get());
      uiScoreOne = nullptr;
    }
  }

  // Read after the catch-up blocks, which may just have set currentModeData.
  const bool climbDown = currentModeData && currentModeData->mode == C::ModeClimbDown;
  switch (state) {
    case State::Enter: {
      SetMasterInteractable(false);
      DropMatchingListeners();
      if (MAR_Util* util = MAR_Util::Instance())
        _onPlayerLeft = util->OnPlayerLeftRoomListener.Connect(
            [this](const platform::RoomPlayer& p) { OnPlayerLeftRoom(p); });
      FirebaseAnalytics::ContentView::LogLaunch();
      flow::HideScreen(
          uiTitle.Get(),
          [self] {
            // The hide takes time and the room may have moved on meanwhile; without this test the
            // mode selector would appear over a later state.
            if (!self || !self->StatusIs(State::Enter)) return;
            if (self->uiModeSelector) self->uiModeSelector->Reset(self->modeDataList.list);
            flow::ShowScreen(
                self->uiModeSelector.Get(),
                [self] {
                  if (!self) return;
                  self->SetMasterInteractable(true);
                  if (MAR_Util::IsObserver())
                    self->ShowDialog(common::kit::Translate("martial_notObservable"), true);
                  self->EnableDebugTool();
                },
                0.2f);
          },
          0.2f);
      break;
    }
    case State::ModeSelected: {
      SetMasterInteractable(false);
      SendLog("mode_select", std::to_string(room->ModeDataId()));
      auto next = [self, climbDown] {
        if (self) self->SaveStatus(climbDown ? State::RoleFixed : State::RoleAssignment);
      };
      // A client that is not showing the selector, for example after skipped states, has nothing
      // to close and runs next itself; otherwise a master in that position would never advance the
      // match.
      if (flow::IsActive(uiModeSelector.Get()))
        uiModeSelector->Selected(currentModeData, next);
      else
        next();
      break;
    }
    case State::RoleAssignment:
      flow::HideScreen(uiModeSelector.Get(), nullptr, 0);
      if (uiRoleAssignment) uiRoleAssignment->Reset(currentModeData);
      flow::ShowScreen(
          uiRoleAssignment.Get(),
          [self] {
            if (self) self->SetMasterInteractable(true);
          },
          0);
      break;
    case State::RoleAssigned: {
      SetMasterInteractable(false);
      auto next = [self] {
        if (self) self->SaveStatus(State::RoleFixed);
      };
      if (flow::IsActive(uiRoleAssignment.Get()))
        uiRoleAssignment->Hide(next, 0.2f);
      else
        next();
      break;
    }
    case State::RoleFixed:
      flow::HideScreen(uiModeSelector.Get(), nullptr, 0);
      flow::HideScreen(uiRoleAssignment.Get(), nullptr, 0);
      if (uiRoleFixed) uiRoleFixed->Reset(game ? game->GetLocalRole() : nullptr);
      flow::ShowScreen(
          uiRoleFixed.Get(),
          [self] {
            // Tested after the show for the same reason as in Enter: ResetRule must not run for a
            // state already left.
            if (!self || !self->StatusIs(State::RoleFixed)) return;
            self->ShowBackground(0, nullptr, 0.2f);
            FirebaseAnalytics::ContentView::LogStart();
            flow::HideScreen(
                self->uiRoleFixed.Get(),
                [self] {
                  if (self) self->ResetRule();
                },
                0.2f);
          },
          0.2f);
      break;
    case State::Clear: Clear(); break;
    case State::Standby: Standby(); break;
    case State::Go: Go(); break;
    case State::Result: ShowResult(); break;
    case State::Score: ShowScore(); break;
    case State::ScoreOne: ShowScoreOne(); break;
    case State::Retry: Retry(); break;
    // No step in friend mode. They are listed instead of a default so that a compiler checking
    // enum switches can report a state that was forgotten.
    case State::Launch:
    case State::LoadPlayerIcons:
    case State::MatchFixed:
    case State::MatchResult: break;
  }
}

void MAR_UIController::UpdateEarn(int roleIndex) {
  MAR_GameController* game = Game();
  MAR_RoomProperties* room = roomProperties();
  // The index is narrowed to uint8_t below; 256 would become 0 and update the wrong puppet.
  if (!game || !room || roleIndex < 0 || roleIndex > 255) return;
  MAR_Puppet* puppet = game->GetPuppetByRoleIndex(static_cast<uint8_t>(roleIndex));
  if (!puppet) return;
  const int earn = room->GetRoleEarn(roleIndex);
  puppet->UpdateEarn(earn, 0.4f);
  if (CurrentRuleType() == C::RuleTypeTutorial && puppet == game->myPuppet.Get() && uiGame)
    uiGame->UpdateTutorialStarNum(earn);
}

// Before RoleFixed a leaver brings up the exit guide. From RoleFixed on no guide is shown, and
// this client acts just when the leaver shared its local role: the actor is replaced in the role
// and the HUD is set again.
void MAR_UIController::OnPlayerLeftRoom(const platform::RoomPlayer& player) {
  leftActorNickName = player.nickName;
  MAR_RoomProperties* room = roomProperties();
  if (!room) return;
  if (static_cast<int>(room->Status()) < static_cast<int>(State::RoleFixed)) {
    ShowExitGuide(false);
    return;
  }
  MAR_GameController* game = Game();
  MAR_Role* local = game ? game->GetLocalRole() : nullptr;
  if (!local || !local->IsActorNumberContained(player.actorNumber)) return;
  local->ReplaceActorNumber(player.actorNumber);
  if (uiGame) uiGame->SetRole(*local);
}

void MAR_UIController::OnApplicationPause(bool paused) { OnApplicationBackground(paused); }

void MAR_UIController::OnApplicationFocus(bool focused) { OnApplicationBackground(!focused); }

void MAR_UIController::OnApplicationBackground(bool inBackground) {
  // Pause and focus loss can both report the same change: pause true and focus false both arrive
  // as true, and the second returns here.
  if (inBackground == isBackground) return;
  isBackground = inBackground;
  MAR_RoomProperties* room = roomProperties();
  if (!room || !_attached) return;
  if (inBackground) {
    // A master going to the background during play asks the others to take over, which they do in
    // DoEvent; in other states no request is sent.
    if (MAR_Util::IsMasterClient() && MAR_Util::IsPhoton() && room->Status() == State::Go)
      RaiseEvent(EventCodeChangeMasterClient, {}, platform::ReceiverGroup::Others);
    return;
  }
  // Back in front, the client first catches up with the status, since the refresh below applies
  // only to a room in Go.
  UpdateStatus();
  if (room->Status() != State::Go) return;
  if (uiGame) uiGame->ResetTimeLimit();
  if (MAR_GameController* game = Game())
    for (const auto& role : game->roleList) {
      UpdateEarn(role->idx);
      // Hits replayed while away never reached this client's bars.
      if (role->puppet) role->puppet->SetHp();
    }
}

}  // namespace martial
