/*
 * Plays the owner's opening moves one step per call. It waits until the main state is current and
 * idle, lets 30 calls pass, opens the length dialog, lets 30 more pass, then sets both lengths and
 * presses start. The progress is kept in a service of the current world, so it lasts between
 * calls.
 */
#include "games/work_timer/WTUnattendedPlay.h"

#include <string>

#include "engine/Log.h"
#include "engine/World.h"
#include "frame/states/StateManager.h"
#include "games/work_timer/data/WTGameDataManager.h"
#include "games/work_timer/flow/WTStateMain.h"
#include "games/work_timer/views/WT_RuleSettingView.h"
#include "games/work_timer/views/WT_UI.h"
#include "games/work_timer/views/WT_UIController.h"
#include "server/UserDataManager.h"

namespace work_timer {

namespace {
// Frames the screen is up, or the dialog open, before a hand would press.
constexpr int kFramesBeforePress = 30;

// The frames count only while the screen is ready, and start again from 0 once the dialog is
// opened.
struct Unattended {
  int frames = 0;
  bool opened = false;
  bool started = false;
};
}  // namespace

bool PlayUnattended(const std::vector<int>& rules) {
  engine::World* world = engine::World::CurrentOrNull();
  if (!world || !common::UserDataManager::IsOwner()) return false;
  Unattended& me = world->Service<Unattended>();
  if (me.started) return true;
  StateManager* states = StateManager::Instance();
  WTGameDataManager* data = WTGameDataManager::Instance();
  WT_UIController* controller = WT_UIController::Instance();
  auto* main = states ? states->GetCurrentState<WTStateMain>() : nullptr;
  if (!main || !data || !controller || !controller->UI() || states->IsBusy()) return false;
  // A timer set by someone else already runs: nothing to start.
  if (data->GameData().timer_status != Constants::TimerStatus::None) {
    // Marked as started, so later calls return true at once, even after that timer has ended.
    me.started = true;
    return true;
  }
  if (++me.frames < kFramesBeforePress) return false;
  WT_RuleSettingView* dialog = controller->UI()->RuleSettingView.Get();
  if (!dialog) return false;
  if (!me.opened) {
    main->ShowRuleSettingView();
    me.opened = true;
    me.frames = 0;
    return false;
  }
  // A missing, zero or negative rule becomes 1: {50} gives 50 minutes of work and 1 of rest.
  int work = rules.size() > 0 && rules[0] > 0 ? rules[0] : 1;
  int rest = rules.size() > 1 && rules[1] > 0 ? rules[1] : 1;
  // The buttons take a difference, not a length: with the dialog at 25 and a rule of 10, -15 is
  // passed.
  dialog->OnclickWorkTimeButton(work - dialog->WorkTime());
  dialog->OnclickRestTimeButton(rest - dialog->RestTime());
  engine::Log::Info("kestrona-player: work_timer " + std::to_string(dialog->WorkTime()) + "," +
                    std::to_string(dialog->RestTime()));
  dialog->OnClickStart();
  me.started = true;
  return true;
}

}  // namespace work_timer
