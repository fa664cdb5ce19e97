/*
 * Runs a versus match on one client, from matchmaking to the result screen and on to the next
 * match. Launch asks the server for the previous result, subscribes to the matching signals and
 * starts matching; after that the room's status drives the play, and UpdateStatusVersusMode turns
 * each status into a screen or a step. The status writes made here sit behind a master check, and
 * the other clients follow the room. Steps are chained through screen callbacks and timers, which
 * hold Refs and test them again when they run, because the flow or its controller may be gone by
 * then.
 */
#include "games/martial/flow/MAR_VersusModeFlow.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Timers.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "frame/scenes/MySceneManager.h"
#include "frame/scenes/SceneType.h"
#include "games/martial/core/MAR_RoomProperties.h"
#include "games/martial/core/MAR_Tables.h"
#include "games/martial/core/MAR_Util.h"
#include "games/martial/flow/Constants.h"
#include "games/martial/flow/MAR_FlowSupport.h"
#include "games/martial/flow/MAR_GameDataManager.h"
#include "games/martial/flow/MAR_NetworkWrapper.h"
#include "games/martial/flow/MAR_Score.h"
#include "games/martial/flow/MAR_TeamRankingDataManager.h"
#include "games/martial/screens/MAR_UIController.h"
#include "games/martial/screens/MAR_UIDialog.h"
#include "games/martial/screens/MAR_UIGame.h"
#include "games/martial/screens/MAR_UIMatchFixed.h"
#include "games/martial/screens/MAR_UIMatchResult.h"
#include "games/martial/screens/MAR_UIMatchmaking.h"
#include "games/martial/screens/MAR_UITitle.h"
#include "games/martial/world/MAR_GameController.h"
#include "platform/realtime/RoomClient.h"
#include "rooms/PhotonGameDataManager.h"
#include "rooms/PhotonManager.h"
#include "server/NetworkManager.h"
#include "server/UserDataManager.h"
#include "ui/kit/UiKit.h"

namespace martial {

using State = MAR_MatchState;
using Outcome = common::Constants::MatchingGameResult;

namespace {

common::PhotonGameDataManager* Store() { return common::PhotonGameDataManager::Instance(); }

// Without a store the answer is 0, the same value a decision uses for no winning team.
int LocalTeam() {
  common::PhotonGameDataManager* store = Store();
  return store ? store->CurrentTeamId() : 0;
}

std::vector<std::string> LeftUsers() {
  common::PhotonGameDataManager* store = Store();
  return store ? store->GetLeftUsers() : std::vector<std::string>{};
}

// The pointers are borrowed: the controller's roleList keeps the ownership, so the list is for use
// within the call and not for storing. It is empty while there is no game controller.
std::vector<MAR_Role*> Roles() {
  std::vector<MAR_Role*> roles;
  if (MAR_GameController* game = flow::Game())
    for (const auto& role : game->roleList) roles.push_back(role.get());
  return roles;
}

std::vector<int32_t> FixedScores(MAR_UIController* ui) {
  MAR_RoomProperties* room = ui ? ui->roomProperties() : nullptr;
  return room ? room->FixedScores() : std::vector<int32_t>{};
}

}  // namespace

// Builds the three versus screens first and stores them on the controller, because the flow's
// accessors read them from there. The hooks set afterwards connect the matchmaking screen to the
// network commands and the play count.
MAR_VersusModeFlow* MAR_VersusModeFlow::Install(MAR_UIController* ui) {
  engine::GameObject* screens = ui->screens.Get();
  ui->uiMatchmaking = MAR_UIMatchmaking::Build(screens)->GetComponent<MAR_UIMatchmaking>();
  ui->uiMatchFixed = MAR_UIMatchFixed::Build(screens)->GetComponent<MAR_UIMatchFixed>();
  ui->uiMatchResult = MAR_UIMatchResult::Build(screens)->GetComponent<MAR_UIMatchResult>();
  // The flow must sit on the controller's own game object, since Ui() finds the controller by a
  // component lookup there.
  auto* flow = ui->gameObject()->AddComponent<MAR_VersusModeFlow>();
  ui->versusFlow = flow;
  ui->isVersusMode = true;
  // The hook is stored on the controller, so it holds a Ref it can test instead of a raw screen
  // pointer that could dangle.
  engine::Ref<MAR_UIMatchmaking> matchmaking(flow->Matchmaking());
  ui->stopMatchmakingAnimation = [matchmaking](float d) {
    if (matchmaking) matchmaking->StopMatchmaking(nullptr, d);
  };
  if (MAR_UIMatchmaking* screen = flow->Matchmaking()) {
    // Only the session's owner sees the buttons; its request goes round the host's command
    // channel so the whole group cancels or retries together.
    screen->OnClickCancelListener = [] { MAR_NetworkWrapper::MARCancelMatching(); };
    screen->OnClickRetryListener = [] { MAR_NetworkWrapper::MARRetryMatching(); };
    screen->roomMatchPlayCount = [] {
      MAR_GameDataManager* data = MAR_GameDataManager::Instance();
      return data ? data->RoomMatchPlayCount() : 0;
    };
  }
  return flow;
}

// Looked up at each call and not cached. Callers treat null as a sign to stop quietly.
MAR_UIController* MAR_VersusModeFlow::Ui() const {
  return gameObject()->GetComponent<MAR_UIController>();
}

// Null when there is no controller and also when the field holds a screen of another type, so one
// test at the caller covers both.
MAR_UIMatchmaking* MAR_VersusModeFlow::Matchmaking() const {
  MAR_UIController* ui = Ui();
  return ui ? dynamic_cast<MAR_UIMatchmaking*>(ui->uiMatchmaking.Get()) : nullptr;
}

MAR_UIMatchFixed* MAR_VersusModeFlow::MatchFixed() const {
  MAR_UIController* ui = Ui();
  return ui ? dynamic_cast<MAR_UIMatchFixed*>(ui->uiMatchFixed.Get()) : nullptr;
}

MAR_UIMatchResult* MAR_VersusModeFlow::MatchResultScreen() const {
  MAR_UIController* ui = Ui();
  return ui ? dynamic_cast<MAR_UIMatchResult*>(ui->uiMatchResult.Get()) : nullptr;
}

// Reads the status the room holds now, not the last one handled here. Delayed callbacks use it to
// find out whether the room moved on while they waited; without a room the answer is false.
bool MAR_VersusModeFlow::StatusIs(State state) const {
  MAR_UIController* ui = Ui();
  MAR_RoomProperties* room = ui ? ui->roomProperties() : nullptr;
  return room && room->Status() == state;
}

// The monitor's handle lives on the controller, where OnFinished replaces it, so the answer
// follows that handle and not a flag of the flow.
bool MAR_VersusModeFlow::FinishMonitorRunning() const {
  MAR_UIController* ui = Ui();
  return ui && !ui->stateMonitoringDisposable.IsDisposed();
}

void MAR_VersusModeFlow::OnDestroy() {
  _delay.Dispose();
  _readyPoll.Dispose();
  _stepTimer.Dispose();
  for (engine::Connection* c : {&_onMatching, &_onTimeout, &_onCancel, &_onStartMatching,
                                &_onJoinedLobby, &_onPlayerLeft})
    c->Disconnect();
}

void MAR_VersusModeFlow::Launch() { VersusModeMatchMaking(); }

// Chains title screen, server request, storing of the previous result, hiding of the title, and
// Subscribe. Each step begins in the callback of the one before it, so matching cannot start until
// the reply has been handled.
void MAR_VersusModeFlow::VersusModeMatchMaking() {
  MAR_UIController* ui = Ui();
  if (!ui) return;
  // A lobby handler still waiting from an earlier run would start matching on its own, ahead of
  // this run's preparation.
  _onJoinedLobby.Disconnect();
  engine::Log::Info("VersusMode MatchMaking Routine");
  engine::Ref<MAR_VersusModeFlow> self(this);
  flow::ShowScreen(
      ui->uiTitle.Get(),
      [self] {
        if (!self) return;
        NetworkManager* net = NetworkManager::Instance();
        auto onReply = [self](const std::optional<MatchingGamePreparationResponse>& reply) {
          if (!self) return;
          // A failed request tells nothing of the previous match: it counts as none, and
          // the group still gets its match.
          const Outcome before = reply ? reply->matching_game.beforeResult() : Outcome::None;
          if (!reply)
            engine::Log::Warning("VersusMode: no preparation record; no previous result");
          // Kept here because Subscribe reads it back much later, when it passes the previous
          // result to StartMatching.
          if (MAR_GameDataManager* data = MAR_GameDataManager::Ensure())
            data->SetMatchingGameResult(before);
          MAR_UIController* ui = self->Ui();
          flow::HideScreen(
              ui ? ui->uiTitle.Get() : nullptr,
              [self] {
                if (self) self->Subscribe();
              },
              0.2f);
        };
        // With no network manager the same handler runs at once with an empty reply, so the flow
        // still reaches Subscribe instead of stopping at the title.
        if (net)
          net->MatchingGamePreparation(onReply);
        else
          onReply(std::nullopt);
      },
      0.2f);
}

// Connects the matching signals before the matchmaking screen is shown and matching begins, so
// that their handlers are in place when the first signal comes.
void MAR_VersusModeFlow::Subscribe() {
  MAR_UIController* ui = Ui();
  MAR_Util* util = MAR_Util::Instance();
  common::PhotonManager* manager = common::PhotonManager::Instance();
  if (!ui) return;
  platform::RoomClient::Of(gameObject()->world()).SetTargetCache(true);
  engine::Ref<MAR_VersusModeFlow> self(this);
  engine::Ref<MAR_UIController> ref(ui);
  // The old handlers go first: Subscribe can run again, and two handlers on one signal would run
  // each reaction twice.
  _onMatching.Disconnect();
  _onTimeout.Disconnect();
  _onCancel.Disconnect();
  _onStartMatching.Disconnect();
  if (manager) {
    _onMatching = manager->OnMatchingListener.Connect([self] {
      if (self) self->MatchmakingComplete();
    });
    _onTimeout = manager->OnMatchingTimeoutListener.Connect([ref] {
      if (ref) ref->ShowMatchmakingTimeoutDialog();
    });
    _onCancel = manager->OnMatchingCancelListener.Connect([self, ref] {
      engine::Log::Info("マッチングキャンセルのフック");
      // The master's buttons come back only after the stop animation has ended. With no screen
      // there is no animation to wait for, so they come back at once.
      MAR_UIMatchmaking* screen = self ? self->Matchmaking() : nullptr;
      if (!screen) {
        if (ref) ref->SetMasterInteractable(true);
        return;
      }
      screen->StopMatchmaking(
          [ref] {
            if (ref) ref->SetMasterInteractable(true);
          },
          0.2f);
    });
  }
  if (util)
    _onStartMatching = util->OnStartMatchingListener.Connect([self, ref] {
      engine::Log::Info("マッチング開始のフック");
      if (ref && ref->uiDialog) ref->uiDialog->Hide(nullptr, 0.2f);
      if (MAR_UIMatchmaking* screen = self ? self->Matchmaking() : nullptr)
        screen->StartMatchmaking(nullptr, 0.2f);
    });
  MAR_UIMatchmaking* screen = Matchmaking();
  if (screen) screen->Reset(false);
  auto shown = [self] {
    if (!self) return;
    MAR_UIController* ui = self->Ui();
    if (!ui) return;
    if (MAR_Util* u = MAR_Util::Instance()) u->ClearLoadedPlayerIcons();
    ui->loadPlayerIconCnt = 0;
    // Start of the wait that the MatchFixed case measures. Unscaled time keeps a changed time
    // scale from stretching or shortening it.
    ui->matchmakingTime = engine::Time::unscaledTime();
    auto started = [self] {
      if (!self) return;
      MAR_UIController* ui = self->Ui();
      if (ui) ui->SetMasterInteractable(true);
      // Captures nothing and looks up both singletons when it runs, since that may be only after
      // the lobby has been joined. Without stored data the previous result counts as None.
      auto start = [] {
        MAR_Util* u = MAR_Util::Instance();
        MAR_GameDataManager* data = MAR_GameDataManager::Instance();
        if (u) u->StartMatching(data ? data->MatchingGameResult() : Outcome::None);
      };
      common::PhotonManager* manager = common::PhotonManager::Instance();
      if (manager && manager->IsConnectedAndReady()) return start();
      if (MAR_Util* u = MAR_Util::Instance()) {
        engine::Ref<MAR_VersusModeFlow> flow = self;
        // The handler is connected before Connect is called, so the join signal cannot slip past
        // it. It disconnects itself before starting, so a later return to the lobby does not start
        // matching a second time.
        self->_onJoinedLobby = u->OnJoinedLobbyListener.Connect([flow, start] {
          if (flow) flow->_onJoinedLobby.Disconnect();
          start();
        });
      }
      MAR_Util::Connect();
    };
    // Matching starts after the screen's opening animation, or right away when there is no such
    // screen.
    if (MAR_UIMatchmaking* mm = self->Matchmaking())
      mm->StartMatchmaking(started, 0.2f);
    else
      started();
  };
  flow::ShowScreen(screen, shown, 0.2f);
}

// Each client locks the master's buttons and begins to listen for leavers; past the master check,
// one client alone assigns the roles and writes the status that sets the others going.
void MAR_VersusModeFlow::MatchmakingComplete() {
  MAR_UIController* ui = Ui();
  if (!ui) return;
  ui->SetMasterInteractable(false);
  // Replaces the handler of an earlier match, so one departure is reported once.
  _onPlayerLeft.Disconnect();
  engine::Ref<MAR_UIController> ref(ui);
  if (MAR_Util* util = MAR_Util::Instance())
    _onPlayerLeft = util->OnPlayerLeftRoomListener.Connect([ref](const platform::RoomPlayer& p) {
      if (ref) ref->OnPlayerLeftRoom(p);
    });
  if (!MAR_Util::IsMasterClient()) return;
  MAR_RoomProperties* room = ui->roomProperties();
  common::PhotonGameDataManager* store = Store();
  if (!room || !store) return;
  ui->ResetDone();
  // Team order as the table has it; role r is the (r / 2)-th actor of team (r % 2).
  std::vector<int> teamIds;
  // Only the first occurrence of an id is kept, so a repeated team cannot take both places: ids 3,
  // 3, 5 give teamIds 3, 5.
  for (const auto& team : store->GetTeamDataList())
    if (std::find(teamIds.begin(), teamIds.end(), team.teamID) == teamIds.end())
      teamIds.push_back(team.teamID);
  // The loop below indexes teamIds with 0 and 1, so both must exist. Returning here leaves the
  // room's status unwritten.
  if (teamIds.size() < 2) {
    engine::Log::Error("MatchmakingComplete: " + std::to_string(teamIds.size()) +
                       " teams; a versus match needs two");
    return;
  }
  // Teams alternate over the roles. With teams 3 and 5, actors 11 and 12 in team 3, and 21 and 22
  // in team 5, roles 0 to 3 go to actors 11, 21, 12 and 22.
  for (int r = 0; r < 4; ++r) {
    const int teamId = teamIds[static_cast<size_t>(r % 2)];
    const std::vector<int> actors = store->GetActorNumbers(teamId);
    const size_t index = static_cast<size_t>(r / 2);
    const int actor = index < actors.size() ? actors[index] : 0;
    // Actor 0 stands for an empty place. That role is skipped and the others are still assigned.
    if (actor == 0) {
      engine::Log::Error("MatchmakingComplete: team " + std::to_string(teamId) + " has no actor " +
                         std::to_string(index));
      continue;
    }
    // The team id is stored as one byte, so ids have to lie within 0 to 255 to come back
    // unchanged.
    room->SetRoleTeam(r, static_cast<uint8_t>(teamId));
    room->SetRoleActorNumbers(r, {actor});
  }
  // Roles, mode and status are all set ahead of the single Save, so the status that starts the
  // next step is not saved before the data it relies on.
  room->SetModeDataId(VersusModeDataId);
  room->SetStatus(State::LoadPlayerIcons);
  room->Save();
}

// Makes up for steps a client skipped when the status jumped. The tests use the numeric order of
// MAR_MatchState, so reordering that enum changes what runs here. Going from 2 to 6 runs the
// second and third blocks, from 3 to 4 only the second, and from 4 to 5 neither.
void MAR_VersusModeFlow::CatchUp(State state, State from) {
  MAR_UIController* ui = Ui();
  MAR_RoomProperties* room = ui->roomProperties();
  MAR_GameController* game = flow::Game();
  const int s = static_cast<int>(state);
  const int c = static_cast<int>(from);
  if (s >= 2 && c <= 0) flow::HideScreen(ui->uiTitle.Get(), nullptr, 0);
  if (s >= 4 && c <= 3) {
    if (room) ui->currentModeData = MAR_Tables::FindMode(ui->modeDataList, room->ModeDataId());
    // A filled role list is left alone. It has to be filled before the local role is looked up
    // just below.
    if (game && game->roleList.empty()) ui->UpdateRoleData();
    if (game && ui->uiGame)
      if (MAR_Role* local = game->GetLocalRole()) ui->uiGame->SetRole(*local);
  }
  // True only when state 4 itself was passed over, since a client that handled it arrives with c
  // equal to 4. The matchmaking screen then goes with duration 0 instead of a fade.
  if (s >= 5 && c <= 3) {
    if (ui->uiDialog) ui->uiDialog->Hide(nullptr, 0.2f);
    flow::HideScreen(ui->uiMatchmaking.Get(), nullptr, 0);
  }
}

// Takes each room status in turn: remembers it, makes up for skipped states, then runs the step
// that belongs to it. Steps that need time finish later in the callbacks they are given.
void MAR_VersusModeFlow::UpdateStatusVersusMode(State state) {
  MAR_UIController* ui = Ui();
  if (!ui) return;
  engine::Log::Info(std::string("Versus UpdateStatus:") + flow::StateName(state));
  // Read before _last is overwritten, because CatchUp needs both ends of the change.
  const State from = _last;
  _last = state;
  CatchUp(state, from);
  engine::Ref<MAR_VersusModeFlow> self(this);
  auto hideDialog = [ui] {
    if (ui->uiDialog) ui->uiDialog->Hide(nullptr, 0.2f);
  };
  switch (state) {
    case State::LoadPlayerIcons:
      // The payload holds the actor number first and the icon URL second. The All group includes
      // the sender, so a client's own icon arrives by the same event as the others.
      ui->RaiseEvent(MAR_UIController::EventCodeLoadPlayerIcon,
                     platform::RoomValue::Array{
                         platform::RoomValue(static_cast<int32_t>(MAR_Util::GetLocalActorNumber())),
                         platform::RoomValue(MAR_Util::GetLocalPlayerIconUrl())},
                     platform::ReceiverGroup::All);
      break;
    case State::MatchFixed: {
      // Keeps the matchmaking screen up for a minimum time. If MatchFixedNotBefore were 5, a match
      // found after 3 seconds would wait 2 more, and one found after 6 would clamp to 0 and go on
      // at once.
      const double since = engine::Time::unscaledTime() - ui->matchmakingTime;
      const double wait = std::max(0.0, MatchFixedNotBefore - since);
      // Drops a wait from an earlier MatchFixed, which would otherwise show the screen a second
      // time.
      _delay.Dispose();
      if (wait <= 0) {
        ShowMatchFixed();
        break;
      }
      _delay = engine::rx::Timer(
          wait,
          [self] {
            if (self) self->ShowMatchFixed();
          },
          engine::rx::TimeMode::Unscaled);
      break;
    }
    // The three role states only need the matchmaking leftovers out of the way; Clear does the
    // same and then clears the controller too.
    case State::RoleAssignment:
    case State::RoleAssigned:
    case State::RoleFixed:
    case State::Clear:
      hideDialog();
      flow::HideScreen(ui->uiMatchmaking.Get(), nullptr, 0);
      if (state == State::Clear) ui->Clear();
      break;
    case State::Standby: ui->Standby(); break;
    case State::Go:
      hideDialog();
      // The reply is not read: the play goes on whatever the server answers.
      if (NetworkManager* net = NetworkManager::Instance()) net->MatchingGamePlay([](const auto&) {});
      ui->Go();
      break;
    case State::Result:
      ui->ShowResult([self] {
        if (self) self->OnResultShown();
      });
      break;
    case State::Score:
      ui->ShowScore([self] {
        if (self) self->OnScoreShown();
      });
      break;
    case State::MatchResult: MatchResult(); break;
    case State::ScoreOne: ui->ShowScoreOne(); break;
    case State::Retry:
      // An open dialog delays the retry until it has closed, as Retry runs in the hide callback.
      // Without a dialog it runs directly.
      if (ui->uiDialog)
        ui->uiDialog->Hide(
            [ref = engine::Ref<MAR_UIController>(ui)] {
              if (ref) ref->Retry();
            },
            0.2f);
      else
        ui->Retry();
      break;
    // These need no step of their own after CatchUp. They are listed instead of using a default,
    // so a compiler that checks switches over enums can point out a newly added state.
    case State::Launch:
    case State::Enter:
    case State::ModeSelected: break;
  }
}

// Runs either directly or from the delay timer, so the status is checked again: the room may have
// left MatchFixed during the wait. It then swaps matchmaking for the fixed-match screen and goes
// on to wait for the users.
void MAR_VersusModeFlow::ShowMatchFixed() {
  MAR_UIController* ui = Ui();
  if (!ui || !StatusIs(State::MatchFixed)) return;
  engine::Ref<MAR_VersusModeFlow> self(this);
  flow::HideScreen(
      ui->uiMatchmaking.Get(),
      [self] {
        if (!self) return;
        MAR_UIController* ui = self->Ui();
        if (!ui) return;
        if (MAR_UIMatchFixed* screen = self->MatchFixed()) {
          // Both values are in place before Reset runs. Mode falls back to 0 when no mode data has
          // been found.
          screen->mode = ui->currentModeData ? ui->currentModeData->mode : 0;
          screen->versusPointsNeededToWin = Constants::VERSUS_POINTS_NEEDED_TO_WIN();
          screen->Reset();
        }
        flow::ShowScreen(
            ui->uiMatchFixed.Get(),
            [self] {
              if (self) self->WaitForReadyUsers();
            },
            0.2f);
      },
      0.2f);
}

// Reports this client as ready and then polls each frame until all users are. The rule is reset
// only after the fixed-match screen has finished hiding.
void MAR_VersusModeFlow::WaitForReadyUsers() {
  MAR_UIController* ui = Ui();
  if (!ui) return;
  ui->SetMasterInteractable(true);
  MAR_Util::NetworkReady();
  engine::Ref<MAR_VersusModeFlow> self(this);
  _readyPoll.Dispose();
  _readyPoll = engine::rx::EveryUpdate([self](int64_t) {
    if (!self || !MAR_Util::IsAllReadyUsers()) return;
    // Stopped before the hide begins; otherwise the next frame would find everyone still ready and
    // start another hide and another ResetRule.
    self->_readyPoll.Dispose();
    MAR_UIController* ui = self->Ui();
    if (!ui) return;
    engine::Ref<MAR_UIController> ref(ui);
    flow::HideScreen(
        ui->uiMatchFixed.Get(),
        [ref] {
          if (ref) ref->ResetRule();
        },
        0.2f);
  });
}

// Logs the result and then holds it on screen for ResultSeconds before the master moves the room
// to Score. Of the opponents, only the first team's users are logged.
void MAR_VersusModeFlow::OnResultShown() {
  MAR_UIController* ui = Ui();
  if (!ui) return;
  MAR_RoomProperties* room = ui->roomProperties();
  std::vector<std::string> opponents;
  if (common::PhotonGameDataManager* store = Store()) {
    const auto teams = store->OpponentTeamData();
    if (!teams.empty()) opponents = teams.front().userIDs;
  }
  const int team = LocalTeam();
  // GetResult takes a byte, and clamping keeps a large id from wrapping: 300 becomes 255, where a
  // bare cast would give 44.
  MAR_UIController::SendLog(
      "match_result",
      MAR_Score::MatchResultText(room ? room->RuleDataId() : 0,
                                 ui->GetResult(static_cast<uint8_t>(std::clamp(team, 0, 255))),
                                 opponents));
  ui->SetMasterInteractable(true);
  engine::Ref<MAR_VersusModeFlow> self(this);
  _stepTimer.Dispose();
  // Each client runs this timer and asks who is master only when it fires, so one that took over
  // during the wait still moves the room on.
  _stepTimer = engine::rx::Timer(
      ResultSeconds,
      [self] {
        MAR_UIController* ui = self ? self->Ui() : nullptr;
        // A timer left from a play the room has moved past writes nothing.
        if (!ui || !MAR_Util::IsMasterClient() || !self->StatusIs(State::Result)) return;
        ui->SetMasterInteractable(false);
        ui->SaveStatus(State::Score);
      },
      engine::rx::TimeMode::Unscaled);
}

// Shares _stepTimer with the result step, so starting the score wait also cancels a result wait
// that is still pending.
void MAR_VersusModeFlow::OnScoreShown() {
  MAR_UIController* ui = Ui();
  if (!ui) return;
  ui->SetMasterInteractable(true);
  engine::Ref<MAR_VersusModeFlow> self(this);
  _stepTimer.Dispose();
  _stepTimer = engine::rx::Timer(
      ScoreSeconds,
      [self] {
        if (self) self->DecideAfterScore();
      },
      engine::rx::TimeMode::Unscaled);
}

// Lets the master alone choose between ending the match and another play, by the same rule as
// MAR_VersusDecision::EndsMatch. The status check stops a late timer from acting on a later state.
void MAR_VersusModeFlow::DecideAfterScore() {
  MAR_UIController* ui = Ui();
  if (!ui || !MAR_Util::IsMasterClient() || !StatusIs(State::Score)) return;
  common::PhotonGameDataManager* store = Store();
  const bool left = store && store->IsUsersHaveLeft();
  bool won = false;
  // A leaver already ends the match, so the points are not worked out in that case.
  if (!left) {
    auto winners = MAR_TeamRankingDataManager::GetWinningTeamDataList(
        Roles(), Constants::VERSUS_POINTS_NEEDED_TO_WIN(), LeftUsers(), FixedScores(ui));
    // A missing list and an empty one both mean that no team has reached the needed points.
    won = winners && !winners->empty();
  }
  if (left || won) {
    ui->SetMasterInteractable(false);
    ui->SaveStatus(State::MatchResult);
    return;
  }
  ui->Continue();
}

// Has no master check: each client that gets here decides for itself, reports its own outcome to
// the server, and shows the result once the reply comes.
void MAR_VersusModeFlow::MatchResult() {
  MAR_UIController* ui = Ui();
  if (!ui) return;
  // The raised count is what the matchmaking screen reads through the roomMatchPlayCount hook set
  // in Install.
  if (MAR_GameDataManager* data = MAR_GameDataManager::Ensure())
    data->SetRoomMatchPlayCount(data->RoomMatchPlayCount() + 1);
  const std::vector<std::string> left = LeftUsers();
  std::vector<MAR_TeamDataPtr> ranking =
      MAR_TeamRankingDataManager::GetTeamRankingDataList(Roles(), FixedScores(ui));
  auto winners = MAR_TeamRankingDataManager::GetWinningTeamDataList(
      &ranking, Constants::VERSUS_POINTS_NEEDED_TO_WIN(), left);
  std::vector<int> winnerIds;
  if (winners)
    for (const auto& team : *winners) winnerIds.push_back(team->TeamID());
  std::vector<MAR_VersusDecision::Team> teams;
  // Any status other than None marks the team, so a team that lost just some of its users is
  // treated like one that lost them all.
  for (const auto& team : ranking)
    teams.push_back({team->TeamID(), team->GetLeftUserStatus(left) != MAR_TeamData::LeftUserStatus::None});
  if (!winnerIds.empty())
    engine::Log::Info("勝者がいる count:" + std::to_string(winnerIds.size()));
  else
    engine::Log::Info("勝者がいない (全離脱含む)");
  MAR_VersusDecision::Result decision = MAR_VersusDecision::Decide(winnerIds, teams, LocalTeam());
  engine::Log::Info(decision.log);
  engine::Log::Info("Versus match decided: winning team " + std::to_string(decision.winningTeam) +
                    ", own team " + std::to_string(LocalTeam()) + ", outcome " +
                    std::to_string(static_cast<int>(decision.outcome)));
  // A win on points leaves forcedLosers empty, because Decide returns before it looks at leavers.
  // Teams are therefore marked only when points did not settle the match.
  for (const auto& team : ranking)
    if (std::find(decision.forcedLosers.begin(), decision.forcedLosers.end(), team->TeamID()) !=
        decision.forcedLosers.end())
      team->SetForceLose();
  // Stored for ShowMatchResult, which runs after the server's reply. Someone leaving while the
  // request is under way changes neither the decision nor the guide shown with it.
  _decision = decision;
  _usersLeftAtDecision = !left.empty();
  engine::Ref<MAR_VersusModeFlow> self(this);
  auto onReply = [self](const std::optional<MatchingGameResultResponse>& reply) {
    if (self) self->ShowMatchResult(reply ? &*reply : nullptr);
  };
  if (NetworkManager* net = NetworkManager::Instance())
    net->MatchingGameResult(decision.outcome, onReply);
  else
    onReply(std::nullopt);
}

// The reply may be null, and it points into the callback's argument, so its flag and texts are
// copied before the screen callbacks, which run later, are set up.
void MAR_VersusModeFlow::ShowMatchResult(const MatchingGameResultResponse* reply) {
  MAR_UIController* ui = Ui();
  if (!ui || !_decision) return;
  if (!reply) engine::Log::Warning("MatchResult: no result record; nothing to continue with");
  // Without a record the server allowed nothing more: the result shows with empty texts and
  // the group is told the event is over, as when it says no next match.
  const bool canNext = reply && reply->matching_game.can_next_matching;
  const std::string text = reply ? reply->matching_game.Text() : std::string();
  const std::string reward = reply ? reply->matching_game.RewardText() : std::string();
  // Both are required: the session's owner is the one who may continue, and only while the server
  // allows another match.
  const bool showContinue = common::UserDataManager::IsOwner() && canNext;
  const uint8_t winTeam = static_cast<uint8_t>(std::clamp(_decision->winningTeam, 0, 255));
  const bool decidedByPoints = _decision->decidedByPoints;
  const bool usersLeft = _usersLeftAtDecision;
  engine::Ref<MAR_VersusModeFlow> self(this);
  flow::HideScreen(
      ui->uiScoreBoard.Get(),
      [self, winTeam, showContinue, text, reward, canNext, decidedByPoints, usersLeft] {
        if (!self) return;
        MAR_UIController* ui = self->Ui();
        if (!ui) return;
        if (MAR_UIMatchResult* screen = self->MatchResultScreen()) {
          screen->Reset(winTeam, showContinue, text, reward);
          // Cleared first, so a listener left from an earlier result cannot survive on a screen
          // that offers no continue button.
          screen->OnContinueListener = nullptr;
          if (showContinue)
            screen->OnContinueListener = [self] {
              if (self) self->OnContinue();
            };
        }
        engine::Ref<MAR_UIController> ref(ui);
        flow::ShowScreen(
            ui->uiMatchResult.Get(),
            [ref, canNext, decidedByPoints, usersLeft] {
              if (!ref) return;
              ref->SetMasterInteractable(true);
              // A refused next match comes before the exit guide, so one message at most is shown
              // even when users have left as well.
              if (!canNext)
                ref->ShowDialog(common::kit::Translate("martial_eventOutside"), true);
              else if (usersLeft)
                ref->ShowMatchResultExitGuide(decidedByPoints, true);
            },
            0.2f);
      },
      0.2f);
}

// Restarts nothing directly. It locks the buttons against a second press and sends the event to
// the whole room, the owner included, so that the group goes on together.
void MAR_VersusModeFlow::OnContinue() {
  MAR_UIController* ui = Ui();
  if (!ui || !common::UserDataManager::IsOwner()) return;
  ui->SetMasterInteractable(false);
  MAR_UIController::SendLog("retry",
                            std::to_string(ui->currentModeData ? ui->currentModeData->id : 0));
  ui->RaiseEvent(MAR_UIController::EventCodeVersusModeContinue,
                 platform::RoomValue(static_cast<int32_t>(LocalTeam())),
                 platform::ReceiverGroup::All);
}

// Starts a repeating check whose first tick comes at once. The master finishes the round on its
// tick and tells the others to stop; the other clients keep ticking while the status is Go, so if
// the master leaves, the one that takes over finishes the round.
void MAR_VersusModeFlow::OnFinished() {
  MAR_UIController* ui = Ui();
  if (!ui) return;
  // Only one monitor may run at a time, so the earlier one is stopped before its handle is
  // overwritten.
  ui->stateMonitoringDisposable.Dispose();
  engine::Ref<MAR_VersusModeFlow> self(this);
  ui->stateMonitoringDisposable = engine::rx::Timer(
      0, FinishMonitorSeconds,
      [self](int64_t) {
        MAR_UIController* ui = self ? self->Ui() : nullptr;
        if (!ui) return;
        engine::Log::Info("Finish監視のTimer");
        // The master's word that the play is finished can come before this client's own finish
        // signal, which then starts a monitor nobody stops: once the play has moved on there is
        // nothing left to hand over.
        if (!MAR_Util::IsMasterClient()) {
          if (!self->StatusIs(State::Go)) ui->stateMonitoringDisposable.Dispose();
          return;
        }
        ui->stateMonitoringDisposable.Dispose();
        ui->stateMonitoringDisposable = {};
        // A master that took over after the play was finished by the one before finishes
        // nothing: the round ends once.
        if (self->StatusIs(State::Go)) ui->FinishRoutine();
        // Sent to Others only, because this client's monitor was stopped just above. It goes out
        // even when the status was no longer Go, so that waiting clients stop too.
        ui->RaiseEvent(MAR_UIController::EventCodeStateMonitoringDisposable, {},
                       platform::ReceiverGroup::Others);
      },
      engine::rx::TimeMode::Unscaled);
}

// Clears what belongs to the old match before the scene is loaded anew: running tweens first, then
// the networked objects, then the stored room data. Tweens left running could still act on objects
// the reload removes.
void MAR_VersusModeFlow::VersusModeContinue() {
  engine::World& world = gameObject()->world();
  world.Tweens().KillAll();
  if (common::PhotonManager* manager = common::PhotonManager::Instance()) manager->DestroyAll();
  if (common::PhotonGameDataManager* store = Store()) store->Reset();
  // When reloadScene is set it takes the place of the scene manager's change; the clearing above
  // has been done in either case.
  if (reloadScene) return reloadScene();
  if (MySceneManager* scenes = MySceneManager::Instance())
    scenes->ChangeScene(SceneType::Martial, {}, true);
}

}  // namespace martial
