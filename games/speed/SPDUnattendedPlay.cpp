/*
 * Plays a seat from frame counts instead of touches: each call looks at the current state and does
 * at most one thing, pressing start on the rule screen or sending one card. The counters live in a
 * world service so that they last from call to call. A sent play changes no data here; hand and
 * piles are read from the data manager again at the next try.
 */
#include "games/speed/SPDUnattendedPlay.h"

#include <cstdint>
#include <string>

#include "engine/Log.h"
#include "engine/World.h"
#include "frame/states/StateManager.h"
#include "games/speed/data/SPDGameDataManager.h"
#include "games/speed/flow/SPDModeRuleSetting.h"
#include "games/speed/flow/SPDStateRuleSetting.h"
#include "games/speed/play/SPDStateGameMain.h"
#include "games/speed/result/SPDStateGameResult.h"
#include "server/NetworkManager.h"
#include "server/UserDataManager.h"

namespace speed {

namespace {
constexpr int kFramesBeforePress = 30;
constexpr int kFramesBetweenPlays = 20;

struct Unattended {
  int framesOnRules = 0;
  int framesSincePlay = 0;
};

// True for neighbours on a ring of 13, so 13 and 1 fit: 13 - 1 + 13 = 25, and 25 % 13 = 12. Equal
// numbers give 0 and do not fit.
bool Adjacent(int32_t a, int32_t b) {
  int d = (a - b + 13) % 13;
  return d == 1 || d == 12;
}
}  // namespace

bool PlayUnattended(const std::vector<int>&) {
  StateManager* states = StateManager::Instance();
  SPDGameDataManager* data = SPDGameDataManager::Instance();
  if (!states || !data) return false;
  Unattended& me = engine::World::Current().Service<Unattended>();
  if (states->GetCurrentState<SPDStateGameResult>()) return true;
  if (auto* setting = states->GetCurrentState<SPDStateRuleSetting>()) {
    SPDModeRuleSetting* view = setting->ModeRuleSettingUI();
    if (!common::UserDataManager::IsOwner() || !view || setting->Started()) return false;
    if (++me.framesOnRules < kFramesBeforePress) return false;
    me.framesOnRules = 0;
    engine::Log::Info("kestrona-player: rules number_of_fields " + std::to_string(view->Chosen()));
    view->OnClickStartInternal();
    return false;
  }
  auto* play = states->GetCurrentState<SPDStateGameMain>();
  if (!play || !play->IsClockStarted() || data->IsGameFinished()) return false;
  if (++me.framesSincePlay < kFramesBetweenPlays) return false;
  // Reset before the search, so a hand with no fitting card also waits 20 frames until the next
  // try.
  me.framesSincePlay = 0;
  const SPDHandCardData* hand = data->GetHandCardData(common::UserDataManager::UserID());
  NetworkManager* net = NetworkManager::Instance();
  if (!hand || !net) return false;
  for (int32_t id : hand->card_id_list) {
    const SPDCardData* card = data->GetCardData(id);
    if (!card) continue;
    for (const SPDFieldCardData& pile : data->GetFieldCardDataAll()) {
      const SPDCardData* top = data->GetFieldTopCardData(pile.placement_id);
      if (!top || !Adjacent(card->card_number, top->card_number)) continue;
      net->SpeedPlay(id, pile.placement_id, {});
      return false;
    }
  }
  return false;
}

int Progress() {
  SPDGameDataManager* data = SPDGameDataManager::Instance();
  if (!data) return 0;
  int played = 0;
  // With 20 cards each at the start, 15 and 18 left give 5 + 2 = 7.
  for (const SPDHandCardData& hand : data->GetHandCardDataAll())
    played += data->GameData().initial_number_of_player_cards - hand.remain_count;
  return played;
}

}  // namespace speed
