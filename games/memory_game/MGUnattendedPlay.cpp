/*
 * Plays a seat by calling the same click handlers a hand would reach. Once a frame it looks at the
 * current state and, after thirty eligible frames in a row, presses start on the rules view or
 * picks a card in the play state. What must last between frames, the counters and the remembered
 * faces, lives in one service of the current world. The record's picks are remembered before any
 * choice is made, so cards turned by other players count too.
 */
#include "games/memory_game/MGUnattendedPlay.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <string>

#include "engine/Log.h"
#include "engine/World.h"
#include "frame/states/StateManager.h"
#include "games/memory_game/MGMainScene.h"
#include "games/memory_game/data/MGGameDataManager.h"
#include "games/memory_game/flow/MGStateRuleSetting.h"
#include "games/memory_game/grid/MGCardManager.h"
#include "games/memory_game/play/MGStateGameMain.h"
#include "games/memory_game/play/MGStateGameResult.h"
#include "games/memory_game/views/MGModeRuleSetting.h"
#include "server/UserDataManager.h"

namespace memorygame {

namespace {
// Frames a screen is up, or a turn has been this seat's, before a hand would press.
constexpr int kFramesBeforePress = 30;

// The faces are held as copies, so they stay valid when a merge replaces the record's card list.
struct Unattended {
  int framesOnRules = 0;
  int framesOnTurn = 0;
  std::map<int32_t, MGCardData> seen;  // faces shown so far, by card id
  std::mt19937 random{std::random_device{}()};
};

// True only on the frame that presses start. While the view is hidden or a start is pending the
// count is held at 0, so a start that becomes possible again is preceded by a full wait.
bool StartGame(Unattended& me, MGStateRuleSetting& setting, const std::vector<int>& rules) {
  MGModeRuleSetting* view = setting.ModeRuleSettingUI();
  if (!view || !view->gameObject()->ActiveInHierarchy() || setting.Started()) {
    me.framesOnRules = 0;
    return false;
  }
  if (++me.framesOnRules < kFramesBeforePress) return false;
  int wanted = rules.empty() ? 0 : rules[0];
  // The presses stop when the count reaches the wanted one, when a press no longer changes it, or
  // after eight.
  for (int steps = 0; steps < 8 && wanted > view->NumberOfCards(); ++steps) {
    int before = view->NumberOfCards();
    view->OnClickPlus(0);
    if (view->NumberOfCards() == before) break;
  }
  // A wanted count of 0 means no rule was given; without this test the default would be stepped
  // down towards 0.
  for (int steps = 0; steps < 8 && wanted != 0 && wanted < view->NumberOfCards(); ++steps) {
    int before = view->NumberOfCards();
    view->OnClickMinus(0);
    if (view->NumberOfCards() == before) break;
  }
  engine::Log::Info("kestrona-player: rules number_of_cards " +
                    std::to_string(view->NumberOfCards()));
  view->OnClickStartInternal();
  return true;
}

// A card in play that this seat has not picked in this turn.
const MGCardData* Choose(Unattended& me, const MGGameDataManager& data, int32_t first) {
  std::vector<const MGCardData*> open;
  for (const MGCardData& c : data.CardList())
    if (!c.IsAcquired() && c.card_id != first) open.push_back(&c);
  if (open.empty()) return nullptr;
  // Two cards match when number and colour agree: a Heart 7 goes with a Dia 7, but not with a 7 of
  // another suit.
  auto red = [](common::Constants::PlayingCardType t) {
    return t == common::Constants::PlayingCardType::Heart ||
           t == common::Constants::PlayingCardType::Dia;
  };
  // Card ids are never 0, so this is null while the turn has no first pick, and that selects
  // between the two searches below.
  const MGCardData* firstCard = data.GetCardData(first);
  for (const MGCardData* c : open) {
    // A remembered match for the first pick, or a remembered pair for a new turn.
    auto it = me.seen.find(c->card_id);
    if (it == me.seen.end()) continue;
    // With a first pick, only a partner of that very card is returned. Without one, the first open
    // card whose unacquired match is also remembered will do, and the next pick then finds its
    // partner the same way.
    for (const auto& [id, other] : me.seen) {
      if (id == c->card_id || data.IsAcquired(id)) continue;
      bool match = other.card_number == c->card_number && red(other.card_type) == red(c->card_type);
      if (!match) continue;
      if (firstCard && id == first) return c;
      if (!firstCard) return c;
    }
  }
  // The list is not empty here, so the upper bound cannot wrap below zero.
  std::uniform_int_distribution<size_t> pick(0, open.size() - 1);
  return open[pick(me.random)];
}
}  // namespace

bool PlayUnattended(const std::vector<int>& rules) {
  StateManager* states = StateManager::Instance();
  MGGameDataManager* data = MGGameDataManager::Instance();
  if (!states || !data) return false;
  Unattended& me = engine::World::Current().Service<Unattended>();
  if (states->GetCurrentState<MGStateGameResult>()) return true;
  // A pick of 0 finds no card and adds nothing.
  for (int32_t id : {data->FirstSelectCardID(), data->SecondSelectCardID()})
    if (const MGCardData* c = data->GetCardData(id)) me.seen[id] = *c;
  if (auto* setting = states->GetCurrentState<MGStateRuleSetting>()) {
    if (common::UserDataManager::IsOwner()) StartGame(me, *setting, rules);
    return false;
  }
  auto* play = states->GetCurrentState<MGStateGameMain>();
  MGMainScene* scene = MGMainScene::Instance();
  // One ineligible frame, such as the judge pause or a second pick already made, starts the wait
  // afresh.
  if (!play || !play->IsStarted() || !MGMainScene::IsMyTurn() || (scene && scene->IsJudging()) ||
      MGStateGameMain::IsSelectedSecondCard()) {
    me.framesOnTurn = 0;
    return false;
  }
  if (++me.framesOnTurn < kFramesBeforePress) return false;
  // Each pick restarts the count, so the second card comes at least thirty frames after the first.
  me.framesOnTurn = 0;
  MGCardManager* cards = MGCardManager::Instance();
  const MGCardData* card = Choose(me, *data, data->FirstSelectCardID());
  if (cards && card) play->OnClickCard(cards->GetMGCard(card->card_id));
  return false;
}

int Progress() {
  MGGameDataManager* data = MGGameDataManager::Instance();
  if (!data) return 0;
  int taken = 0;
  for (const MGCardData& c : data->CardList()) taken += c.IsAcquired();
  return taken / 2;
}

}  // namespace memorygame
