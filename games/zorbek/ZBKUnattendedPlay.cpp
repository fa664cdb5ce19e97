/*
 * Plays one seat without input by looking at the current state on each call and making at most one
 * press. Presses are spaced by a frame counter kept in a world service, so it lasts between calls
 * and is shared by the rule setting and the turn. The rule setting is worked by the owner only,
 * while turns are played by whichever client is on turn.
 */
#include "games/zorbek/ZBKUnattendedPlay.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "frame/states/StateManager.h"
#include "games/zorbek/barrel/ZBKBarrelManager.h"
#include "games/zorbek/data/ZBKGameDataManager.h"
#include "games/zorbek/flow/ZBKStateGameMain.h"
#include "games/zorbek/flow/ZBKStateGameResult.h"
#include "games/zorbek/flow/ZBKStateRuleSetting.h"
#include "games/zorbek/views/ZBKGameMainUI.h"
#include "games/zorbek/views/ZBKModeSettingView.h"
#include "games/zorbek/views/ZBKRuleSettingViewBase.h"
#include "server/UserDataManager.h"

namespace zorbek {

namespace {
// Frames a screen is up before a hand would press.
constexpr int kFramesBeforePress = 30;

struct Unattended {
  int frames = 0;
  bool holding = false;
};

// A turn takes two waits: the first ends in choosing a hole, the second in pressing the stab
// button.
void PlayTurn(Unattended& me, ZBKStateGameMain& play) {
  ZBKBarrelManager* barrel = ZBKBarrelManager::Instance();
  ZBKGameDataManager* data = ZBKGameDataManager::Instance();
  if (!barrel || !data || !ZBKStateGameMain::IsMyTurn()) {
    // Restarting the count here gives each new turn its full wait.
    me.frames = 0;
    return;
  }
  if (play.Mode() != ZBKStateGameMain::StabbingMode::None) return;  // holding until it is in
  // Calls 1 to 29 return here and the 30th acts.
  if (++me.frames < kFramesBeforePress) return;
  me.frames = 0;
  if (!barrel->IsSelectedHole()) {
    // Takes the first hole with sword id 0. If none is free nothing is chosen, and the search runs
    // again after another wait.
    for (const ZBKGameHoleData& hole : data->HoleDataList())
      if (hole.sword_id == 0) {
        barrel->SelectHole(hole.id);
        if (barrel->OnSelectHole) barrel->OnSelectHole(hole.id);
        break;
      }
    return;
  }
  play.onDownStab();
}
}  // namespace

bool PlayUnattended(const std::vector<int>& rules) {
  StateManager* states = StateManager::Instance();
  if (!states) return false;
  Unattended& me = engine::World::Current().Service<Unattended>();
  const bool owner = common::UserDataManager::IsOwner();
  if (auto* result = states->GetCurrentState<ZBKStateGameResult>()) {
    (void)result;
    // Stays true on each call while the result screen is up, so a caller counting rounds must look
    // for the change.
    return true;
  }
  if (auto* setting = states->GetCurrentState<ZBKStateRuleSetting>()) {
    if (!owner || setting->Started()) return false;
    if (++me.frames < kFramesBeforePress) return false;
    me.frames = 0;
    // The rule view exists only once a mode is chosen, so choosing it is one press and starting
    // the game is another, 30 calls later.
    if (!setting->RuleView()) {
      setting->ModeSelected(Constants::GameMode::NormalMode);
      return false;
    }
    ZBKRuleSettingViewBase* view = setting->RuleView();
    if (!rules.empty())
      engine::Log::Info("kestrona-player: rules holes " + std::to_string(rules[0]) +
                        " (the view's default is kept: " + std::to_string(view->NumberOfHoles()) +
                        ")");
    engine::Log::Info("kestrona-player: rules number_of_holes " +
                      std::to_string(view->NumberOfHoles()));
    view->OnClickGameStart();
    return false;
  }
  if (auto* play = states->GetCurrentState<ZBKStateGameMain>()) PlayTurn(me, *play);
  return false;
}

int Progress() {
  ZBKGameDataManager* data = ZBKGameDataManager::Instance();
  if (!data) return 0;
  int stabbed = 0;
  // Each comparison adds 0 or 1, so sword ids 0, 3, 0, 5 count as 2.
  for (const ZBKGameHoleData& hole : data->HoleDataList()) stabbed += hole.sword_id != 0;
  return stabbed;
}

}  // namespace zorbek
