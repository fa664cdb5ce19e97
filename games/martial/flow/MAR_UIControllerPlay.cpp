// One play of MAR_UIController, in both modes: clearing, standby, start, finish, the result
// and score screens, continue and retry.
#include <cmath>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "frame/bridge/FirebaseAnalytics.h"
#include "games/martial/core/MAR_RoomProperties.h"
#include "games/martial/core/MAR_Util.h"
#include "games/martial/flow/MAR_FlowScreens.h"
#include "games/martial/flow/MAR_FlowSupport.h"
#include "games/martial/flow/MAR_Score.h"
#include "games/martial/flow/MAR_UISettings.h"
#include "games/martial/screens/MAR_UIController.h"
#include "games/martial/screens/MAR_UIDialog.h"
#include "games/martial/screens/MAR_UIGame.h"
#include "games/martial/screens/MAR_UITitle.h"
#include "games/martial/world/MAR_GameController.h"
#include "platform/realtime/RoomClient.h"
#include "ui/kit/UiKit.h"

namespace martial {

using flow::Game;
using C = MAR_GameControllerConstants;

namespace {
constexpr float kWaitOthersDelay = 4;

// Without a HUD the continuation runs at once, so the screen chains built on it still reach their
// next step; otherwise it is handed to HideSignal as the completion.
void HideHudSignal(MAR_UIGame* hud, std::function<void()> then) {
  if (!hud) return Run(then);
  hud->HideSignal(std::move(then), 0.2f);
}
}  // namespace

// Hides the score screens at once, then lets the background cover the stage before the world and
// HUD are cleared inside its callback. The title comes up after that, and Done is called only when
// the title has finished showing.
void MAR_UIController::Clear() {
  isPlaying = false;
  SetMasterInteractable(false);
  // A controller with uiResult uses the result and score board pair; one without it falls back to
  // the single score screen.
  if (uiResult) {
    uiResult->Hide(nullptr, 0);
    flow::HideScreen(uiScoreBoard.Get(), nullptr, 0);
  } else if (uiScoreOne) {
    uiScoreOne->Hide(nullptr, 0);
  }
  // The callbacks below run later, so each one tests this reference before touching the
  // controller.
  engine::Ref<MAR_UIController> self(this);
  ShowBackground(
      0,
      [self] {
        if (!self) return;
        if (MAR_GameController* game = Game()) game->Clear();
        if (self->uiGame) self->uiGame->Clear();
        flow::ShowScreen(
            self->uiTitle.Get(),
            [self] {
              if (self) self->Done();
            },
            0.2f);
        // The waiting notice only makes sense when someone else is in the room, so a lone player
        // gets the plain title.
        if (self->uiTitle && MAR_Util::GetPlayerCount() > 1) {
          self->uiTitle->SetInfoLabel(common::kit::Translate("martial_waitOthers"));
          self->uiTitle->ShowInfoLabel(nullptr, 0.2f, kWaitOthersDelay);
        }
      },
      0.2f);
}

// Loads the play that ResetRule wrote to the room. Each client reads the same rule id, type,
// seconds, gradation and spawn order from there instead of choosing its own, and without a room
// nothing is prepared.
void MAR_UIController::Standby() {
  MAR_RoomProperties* room = roomProperties();
  if (!room) return;
  if (uiDialog) uiDialog->Hide(nullptr, 0.2f);
  MAR_RuleData* rule = GetRuleData(room->RuleDataId());
  if (!rule) {
    // A play must still start and end: an empty stage that runs until its time is up.
    engine::Log::Error("Standby: no rule " + std::to_string(room->RuleDataId()) +
                       "; an empty stage until the time runs out");
    // Static, because game->Standby receives this pointer and it must outlive the call. It is
    // reset every time since the lines below write the room's type and seconds into it.
    static MAR_RuleData empty;
    empty = MAR_RuleData{};
    rule = &empty;
  }
  // The room's type and seconds win over the table row, because ResetRule may have replaced them
  // with debug values.
  rule->type = room->RuleType();
  rule->sec = room->Sec();
  const int32_t gradation = room->GradationIdx();
  const std::vector<uint8_t> spawn = room->PuppetIdxes();
  // Done after the room's values are applied, so the debug tool shows the rule that is really
  // about to be played.
  if (MAR_Util::IsDebug() && uiSettings) uiSettings->ResetDebugTool(*rule);
  MAR_GameController* game = Game();
  if (game) {
    engine::Color color = game->SetBackgroundGradation(gradation);
    if (uiResult) uiResult->ResetBackgroundColor(color);
  }
  if (uiGame) uiGame->Reset(*rule);
  if (game) game->Standby(rule, spawn);
}

// Hides the title and background, lets the HUD give its start signal, and only then has the master
// write the start to the room. The other clients run the same visuals but stop before the writes.
void MAR_UIController::Ready() {
  engine::Ref<MAR_UIController> self(this);
  flow::HideScreen(
      uiTitle.Get(),
      [self] {
        if (!self) return;
        flow::HideFooter();
        self->HideBackground(nullptr, 0.2f);
        auto go = [self] {
          if (!self || !MAR_Util::IsMasterClient()) return;
          MAR_RoomProperties* room = self->roomProperties();
          if (!room) return;
          // With Photon the start is the server's timestamp, a clock that all clients in the room
          // share. Otherwise it is local unscaled time rounded down, so 12.7 becomes 12.
          const int32_t start =
              MAR_Util::IsPhoton()
                  ? platform::RoomClient::Of(self->gameObject()->world()).ServerTimestamp()
                  : static_cast<int32_t>(std::floor(engine::Time::unscaledTime()));
          // The start time and the cleared done marks are written before the Go state, so the
          // state change is the last write of the group.
          room->SetStartTime(start);
          self->ResetDone();
          self->SaveStatus(State::Go);
        };
        if (self->uiGame)
          self->uiGame->Go(go);
        else
          go();
      },
      0.2f);
}

void MAR_UIController::Go() {
  if (uiGame) uiGame->StartCountDown();
  isPlaying = true;
  // Reopens scoring for this play. CulcResult sets this flag and returns early while it is set, so
  // without the reset the next play would keep the old ranks.
  isCulculated = false;
  SetMasterInteractable(true);
  if (MAR_GameController* game = Game()) game->Go();
}

// A finishHandler, when set, replaces everything below, including the isPlaying test. Otherwise
// the first call ends the play and later calls return early, because FinishCommon clears
// isPlaying.
void MAR_UIController::Finish() {
  if (finishHandler) return finishHandler();
  if (!isPlaying) return;
  FinishCommon();
  engine::Ref<MAR_UIController> self(this);
  // In versus mode every client passes the end on to versusFlow. In the other modes only the
  // master continues, since FinishRoutine writes the room's next state.
  auto after = [self] {
    if (!self) return;
    if (flow::IsVersusMode()) {
      if (self->versusFlow) self->versusFlow->OnFinished();
      return;
    }
    if (MAR_Util::IsMasterClient()) self->FinishRoutine();
  };
  if (!uiGame) return after();
  // A countdown left running redraws the time each second and would cut the finish signal
  // short, losing its completion (the tutorial's barrier ends a play before its time is up).
  uiGame->StopCountDown();
  uiGame->Finish(after);
}

// Finish calls this, and the result and score screens and Retry call it again, so game->Finish can
// run more than once for a single play.
void MAR_UIController::FinishCommon() {
  isPlaying = false;
  SetMasterInteractable(false);
  if (MAR_GameController* game = Game()) game->Finish();
}

// Picks what follows a play: the tutorial goes straight to planning the next one with no result,
// climb-down goes to ScoreOne, and other types go to Result. onComplete runs on every path, even
// without a room.
void MAR_UIController::FinishRoutine(std::function<void()> onComplete) {
  engine::Log::Info("FinishRoutine");
  MAR_RoomProperties* room = roomProperties();
  if (!room) return Run(onComplete);
  const int32_t type = room->RuleType();
  if (type == C::RuleTypeTutorial) {
    ResetRule();
  } else {
    // Saved before the state changes, because CulcResult later reads the remaining seconds from
    // the room for its stage_result line.
    room->SetRemainingSec(uiGame ? uiGame->GetRemainingSec() : 0);
    SaveStatus(type == C::RuleTypeClimbDown ? State::ScoreOne : State::Result);
  }
  Run(onComplete);
}

// Hides the HUD signal, then the HUD itself, scores the play and shows the result. The footer, the
// master's buttons and followUp wait until the screen is fully shown.
void MAR_UIController::ShowResult(std::function<void()> followUp) {
  FinishCommon();
  FirebaseAnalytics::ContentView::LogFinish();
  engine::Ref<MAR_UIController> self(this);
  HideHudSignal(uiGame.Get(), [self, followUp = std::move(followUp)] {
    if (!self) return;
    if (self->uiGame) self->uiGame->gameObject()->SetActive(false);
    // The room may have moved on while the signal was hiding. In that case no result is shown and
    // followUp is not run.
    if (!self->StatusIs(State::Result)) return;
    // Scoring comes before the screen's Reset, so the ranks are already set when the screen is
    // filled.
    self->CulcResult();
    if (self->uiResult) self->uiResult->Reset();
    flow::ShowScreen(
        self->uiResult.Get(),
        [self, followUp] {
          if (!self) return;
          flow::ShowFooter();
          self->SetMasterInteractable(true);
          self->EnableDebugTool();
          Run(followUp);
        },
        0.2f);
  });
}

// Replaces the round result with the score board behind the background. As in ShowResult, followUp
// is dropped if the room has left the Score state by the time the old screen is hidden.
void MAR_UIController::ShowScore(std::function<void()> followUp) {
  FinishCommon();
  ShowBackground(0, nullptr, 0.2f);
  engine::Ref<MAR_UIController> self(this);
  flow::HideScreen(
      uiResult.Get(),
      [self, followUp = std::move(followUp)] {
        if (!self || !self->StatusIs(State::Score)) return;
        // A client that never showed the result still computes it, once.
        self->CulcResult();
        if (self->uiScoreBoard) self->uiScoreBoard->Reset();
        flow::ShowScreen(
            self->uiScoreBoard.Get(),
            [self, followUp] {
              if (!self) return;
              self->SetMasterInteractable(true);
              Run(followUp);
            },
            0.2f);
      },
      0.2f);
}

// The score screen for a climb-down play, where the distance is the score: a Meter of 37 gives the
// local role score 37 and earn 37, and total_result reports 37. Ranks and CulcResult are not
// involved.
void MAR_UIController::ShowScoreOne() {
  FinishCommon();
  MAR_RoomProperties* room = roomProperties();
  MAR_GameController* game = Game();
  MAR_Role* local = game ? game->GetLocalRole() : nullptr;
  const int32_t metres = room ? room->Meter() : 0;
  if (local) {
    local->score = metres;
    local->earn = metres;
  }
  ShowBackground(0, nullptr, 0.2f);
  engine::Ref<MAR_UIController> self(this);
  HideHudSignal(uiGame.Get(), [self] {
    if (!self) return;
    if (self->uiGame) self->uiGame->gameObject()->SetActive(false);
    if (!self->StatusIs(State::ScoreOne)) return;
    // The game is looked up again because this runs after the signal has hidden, when the earlier
    // pointer may no longer be valid.
    MAR_GameController* g = Game();
    if (self->uiScoreOne) self->uiScoreOne->Reset(g ? g->GetLocalRole() : nullptr);
    flow::ShowScreen(
        self->uiScoreOne.Get(),
        [self] {
          if (!self) return;
          flow::ShowFooter();
          self->SetMasterInteractable(true);
          self->EnableDebugTool();
        },
        0.2f);
  });
  // An observer has no role and no score to report.
  if (!local) return;
  const int modeId = currentModeData ? currentModeData->id : 0;
  SendLog("total_result", MAR_Score::TotalResultText(modeId, metres));
}

void MAR_UIController::Continue() {
  // Checked before the master test, so every client that presses continue after a player has left
  // gets the exit guide instead of a retry.
  if (!leftActorNickName.empty()) {
    ShowExitGuide(true);
    return;
  }
  if (!MAR_Util::IsMasterClient()) return;
  // The master's buttons are locked before Retry is written, so they are not offered again while
  // the change is under way.
  SetMasterInteractable(false);
  SaveStatus(State::Retry);
}

// Hides whichever score screen this controller has, then plans the next play. Every client may run
// it, because ResetRule returns at once on anyone but the master.
void MAR_UIController::Retry() {
  FinishCommon();
  MAR_UIBase* screen = uiScoreOne ? static_cast<MAR_UIBase*>(uiScoreOne.Get())
                                  : static_cast<MAR_UIBase*>(uiScoreBoard.Get());
  if (!flow::IsVersusMode())
    SendLog("retry", std::to_string(currentModeData ? currentModeData->id : 0));
  FirebaseAnalytics::ContentView::LogStart();
  engine::Ref<MAR_UIController> self(this);
  flow::HideScreen(
      screen,
      [self] {
        if (self) self->ResetRule();
      },
      0.2f);
}

}  // namespace martial
