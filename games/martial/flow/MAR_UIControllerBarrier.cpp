// The done barrier (every client finished a step before the master moves on) and the raised
// room events of MAR_UIController.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Timers.h"
#include "games/martial/core/MAR_RoomProperties.h"
#include "games/martial/core/MAR_Util.h"
#include "games/martial/flow/MAR_FlowScreens.h"
#include "games/martial/flow/MAR_FlowSupport.h"
#include "games/martial/screens/MAR_UIController.h"
#include "games/martial/screens/MAR_UIDialog.h"
#include "games/martial/screens/MAR_UIGame.h"
#include "games/martial/screens/MAR_UITitle.h"
#include "games/martial/world/MAR_GameController.h"
#include "games/martial/world/MAR_Stage.h"
#include "games/martial/world/MAR_StageObject.h"
#include "platform/realtime/RoomClient.h"
#include "rooms/PhotonGameDataManager.h"

namespace martial {

using C = MAR_GameControllerConstants;

namespace {
platform::RoomClient& Room(engine::GameObject* go) {
  return platform::RoomClient::Of(go->world());
}

// A climb-down board the stage can hold: "board, x, y, width" in hundredths. A board without
// width, wider than the stage or too far out for the physics' floats gives a degenerate
// collider, which the physics engine does not survive.
bool IsBuildableBoard(const platform::RoomValue& payload) {
  // Boards alone are judged; a null payload and other object types pass, so the caller checks the
  // payload's type itself.
  const auto* values = payload.Get<std::vector<int32_t>>();
  if (!values || values->size() < 4 || (*values)[0] != MAR_StageObject::Board) return true;
  constexpr int32_t kFar = 10'000'000;  // 100 000 units
  const int32_t x = (*values)[1], y = (*values)[2], width = (*values)[3];
  // Width is in hundredths while ClimbDownStageWidth is in units, hence the factor 100: a board
  // 2.5 units wide arrives as 250.
  return width > 0 && width <= MAR_Stage::ClimbDownStageWidth * 100 && x > -kFar && x < kFar &&
         y > -kFar && y < kFar;
}
}  // namespace

// Reports this client's step as finished and starts waiting for the others. With flags in use it
// publishes its own flag and lets a timer run UpdateDone until the whole group is in; without
// flags or a room there is nothing to wait on, so UpdateDone runs at once.
void MAR_UIController::Done() {
  if (doneHandler) return doneHandler();
  MAR_RoomProperties* room = roomProperties();
  if (!flow::UsesFlags() || !room) return UpdateDone();
  room->SetDone(MAR_Util::GetLocalActorNumber(), true);
  room->Save();
  // A second Done replaces the running poll, so two timers do not complete the same step twice.
  doneDisposable.Dispose();
  engine::Ref<MAR_UIController> self(this);
  doneDisposable = engine::rx::Timer(0, DonePollSeconds, [self](int64_t) {
    if (!self) return;
    engine::Log::Info("Done 監視中");
    self->UpdateDone();
  });
}

// Completes the step that belongs to the current room status once the flags of the listed actors
// are set. Clients run it independently: the master advances the status in Launch, LoadPlayerIcons
// and Clear, while Standby and Go do local work on each client.
void MAR_UIController::UpdateDone() {
  MAR_RoomProperties* room = roomProperties();
  if (!room) return;
  const bool flags = flow::UsesFlags();
  if (flags)
    for (int actor : MAR_Util::GetActorNumbers())
      if (!room->GetDone(actor)) return;
  const State state = room->Status();
  const bool master = MAR_Util::IsMasterClient();
  // Ready reports may come after the flags: the master keeps polling until they are all in,
  // or the group would wait on the title for good.
  if (state == State::Launch && master && flags && !MAR_Util::IsAllReadyUsers()) return;
  engine::Log::Info("Done Complete 自分のDone監視を終了");
  // The poll ends before the step runs, since the step may itself lead to a new Done whose timer
  // must survive.
  doneDisposable.Dispose();
  doneDisposable = {};
  bool wrote = false;
  switch (state) {
    case State::Launch:
      // Tested again because the early return above applies only when flags are in use; without
      // them the master can arrive here before the group is ready, and then nothing is written.
      if (master && MAR_Util::IsAllReadyUsers()) {
        room->SetStatus(State::Enter);
        wrote = true;
      }
      break;
    case State::LoadPlayerIcons:
      if (master) {
        room->SetStatus(State::MatchFixed);
        wrote = true;
      }
      break;
    case State::Clear:
      if (master) {
        // The flags are cleared ahead of the new status so that the next barrier does not find the
        // old ones set and pass at once. ResetDone does not save; the Save at the end sends flags
        // and status.
        ResetDone();
        if (uiDialog) uiDialog->Hide(nullptr, 0.2f);
        room->SetStatus(State::Standby);
        wrote = true;
      }
      break;
    case State::Standby: {
      engine::Ref<MAR_UIController> self(this);
      flow::HideScreen(
          uiTitle.Get(),
          [self] {
            if (self) self->Ready();
          },
          0.2f);
      break;
    }
    case State::Go:
      if (CurrentRuleType() == C::RuleTypeTutorial) Finish();
      break;
    default: break;
  }
  // Standby and Go leave wrote false, so no stop event goes out and the other clients finish their
  // own local step. In the other cases only the master has work, so the others can drop their
  // polls early.
  if (!wrote) return;
  room->Save();
  RaiseEvent(EventCodeDoneDisposable, {}, platform::ReceiverGroup::Others);
}

void MAR_UIController::ResetDone() {
  MAR_RoomProperties* room = roomProperties();
  if (!room || !flow::UsesFlags()) return;
  for (int actor : MAR_Util::GetActorNumbers()) room->SetDone(actor, false);
}

// Sends a room event, or plays it back locally when there is no network. Offline the call runs
// DoEvent before returning, with the local actor as sender, so callers must expect the effects at
// once.
void MAR_UIController::RaiseEvent(uint8_t eventCode, platform::RoomValue payload,
                                  platform::ReceiverGroup receivers) {
  if (raiseEvent) return raiseEvent(eventCode, std::move(payload), receivers);
  if (MAR_Util::IsPhoton()) {
    Room(gameObject()).RaiseEvent(eventCode, std::move(payload), receivers);
    return;
  }
  // Offline there are no others; delivering the event here would make the sender obey its own stop
  // or handover request.
  if (receivers == platform::ReceiverGroup::Others) return;
  DoEvent(eventCode, payload, MAR_Util::GetLocalActorNumber());
}

// The payload is the delay that DoEvent waits before Finish, here 1. Online the receivers accept
// it from the master alone.
void MAR_UIController::FinishForce() {
  if (finishForceHandler) return finishForceHandler();
  RaiseEvent(EventCodeFinish, platform::RoomValue(int32_t{1}), platform::ReceiverGroup::All);
}

void MAR_UIController::OnEvent(uint8_t code, const platform::RoomValue& payload, int32_t sender) {
  DoEvent(code, payload, sender);
}

void MAR_UIController::ChangeMasterClient() {
  if (!MAR_Util::IsPhoton()) return;
  Room(gameObject()).SetMasterClient(MAR_Util::GetLocalActorNumber());
}

// Counts finished icons and calls Done when the count equals the number of actors: with three
// actors the third callback does it. The counter is not reset here.
void MAR_UIController::LoadPlayerIcon(int actor, const std::string& url) {
  MAR_Util* util = MAR_Util::Instance();
  if (!util) return;
  engine::Ref<MAR_UIController> self(this);
  util->LoadPlayerIcon(actor, url, [self] {
    if (!self) return;
    ++self->loadPlayerIconCnt;
    if (self->loadPlayerIconCnt == static_cast<int>(MAR_Util::GetActorNumbers().size()))
      self->Done();
  });
}

void MAR_UIController::DoEvent(uint8_t code, const platform::RoomValue& payload, int32_t sender) {
  // Who may say what: a peer could otherwise finish rounds, stop barriers or take the master
  // role at will. Offline every event is this client's own.
  const bool online = MAR_Util::IsPhoton();
  const platform::RoomPlayer* masterPlayer =
      online ? Room(gameObject()).MasterClient() : nullptr;
  // Online with no known master this is false, so events reserved for the master are refused until
  // one is known.
  const bool fromMaster = !online || (masterPlayer && masterPlayer->actorNumber == sender);
  auto refuse = [code, sender](const char* why) {
    engine::Log::Warning("MAR_UIController: event " + std::to_string(code) + " from actor " +
                         std::to_string(sender) + " ignored: " + why);
  };
  auto needMaster = [&] {
    if (!fromMaster) refuse("not the master");
    return fromMaster;
  };
  MAR_RoomProperties* room = roomProperties();
  switch (code) {
    case EventCodeChangeMasterClient:
      if (!needMaster()) return;
      if (room && room->Status() == State::Go) ChangeMasterClient();
      return;
    case EventCodeRoleReset: {
      if (!needMaster()) return;
      const auto* order = payload.Get<std::vector<int32_t>>();
      if (!order && !payload.IsNull()) return refuse("payload");
      if (!uiRoleAssignment) return;
      std::vector<int> actors;
      if (order) actors.assign(order->begin(), order->end());
      uiRoleAssignment->ResetPlayerIcons(order ? &actors : nullptr, true);
      return;
    }
    case EventCodeRoleSubstitution: {
      if (!needMaster()) return;
      const auto* pair = payload.Get<std::vector<int32_t>>();
      if (!pair || pair->size() != 2) return refuse("payload");
      if (uiRoleAssignment) uiRoleAssignment->Substitution((*pair)[0], (*pair)[1]);
      return;
    }
    case EventCodeFinish: {
      if (!needMaster()) return;
      const int32_t* delay = payload.Get<int32_t>();
      if (!delay) return refuse("payload");
      SetMasterInteractable(false);
      if (uiGame) uiGame->StopCountDown();
      if (*delay <= 0) {
        Finish();
        return;
      }
      engine::Ref<MAR_UIController> self(this);
      engine::rx::TimerUnscaled(*delay, [self] {
        if (self) self->Finish();
      });
      return;
    }
    case EventCodeContinue:
      Continue();
      return;
    case EventCodeCreateStageObject: {
      if (!needMaster()) return;
      if (!payload.Is<std::vector<int32_t>>() && !payload.IsNull()) return refuse("payload");
      if (!IsBuildableBoard(payload)) return refuse("a board the stage cannot hold");
      if (MAR_GameController* game = flow::Game()) game->CreateStageObject(payload);
      return;
    }
    case EventCodeLoadPlayerIcon: {
      const auto* pair = payload.Get<platform::RoomValue::Array>();
      // The size is tested before either element is read; a wrong length or type ends as a null
      // pointer and one refusal.
      const int32_t* actor = pair && pair->size() == 2 ? (*pair)[0].Get<int32_t>() : nullptr;
      const std::string* url = pair && pair->size() == 2 ? (*pair)[1].Get<std::string>() : nullptr;
      if (!actor || !url) return refuse("payload");
      // A client publishes its own icon only.
      if (*actor != sender) return refuse("another actor's icon");
      LoadPlayerIcon(*actor, *url);
      return;
    }
    case EventCodeStateMonitoringDisposable:
      if (!needMaster()) return;
      engine::Log::Info("raiseEvent stateMonitor監視終了");
      stateMonitoringDisposable.Dispose();
      stateMonitoringDisposable = {};
      return;
    case EventCodeDoneDisposable:
      if (!needMaster()) return;
      engine::Log::Info("raiseEvent Done監視終了");
      doneDisposable.Dispose();
      doneDisposable = {};
      return;
    case EventCodeVersusModeContinue: {
      const int32_t* team = payload.Get<int32_t>();
      if (!team) return refuse("payload");
      common::PhotonGameDataManager* store = common::PhotonGameDataManager::Instance();
      const int own = store ? store->CurrentTeamId() : 0;
      // Online the sender must belong to the team it names. The test comes before the comparison
      // with the own team, so a wrong claim is logged even by clients it does not concern.
      if (online && (!store || store->GetTeamId(MAR_Util::GetPhotonUserId(sender)) != *team))
        return refuse("not a member of that team");
      engine::Log::Info("receive EventCodeVersusModeContinue:" + std::to_string(own) + " " +
                        std::to_string(*team));
      if (*team != own) return;
      engine::Ref<MAR_UIController> self(this);
      // Exit guide, result screen and versus flow follow one another through callbacks, which test
      // self again because the controller may be gone by then.
      HideExitGuide([self] {
        if (!self) return;
        flow::HideScreen(
            self->uiMatchResult.Get(),
            [self] {
              if (self && self->versusFlow) self->versusFlow->VersusModeContinue();
            },
            0.2f);
      });
      return;
    }
    default: return;
  }
}

}  // namespace martial
