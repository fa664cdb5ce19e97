/*
 * Drives several simulated seats of one memory game against a shared server record, so a test can
 * play whole turns and then check what each seat shows. Joined seats are kept in a list, and the
 * checks across seats walk that list. To touch a seat, the code first enters its world with a
 * scope, because the managers are reached through Instance() and must resolve to that seat's own
 * objects. Turns are steered by the server's record: it names the seat to act, supplies card ids
 * and shows when a pick has arrived. The waits are conditions handed to RunUntil.
 */
#include "MGSessionWorlds.h"

#include <algorithm>

#include "devtools/server/memory_game/MemoryGameRules.h"
#include "engine/World.h"
#include "games/memory_game/data/MGGameDataManager.h"
#include "games/memory_game/flow/MGStateRuleSetting.h"
#include "games/memory_game/grid/MGCardManager.h"
#include "games/memory_game/play/MGStateGameMain.h"
#include "games/memory_game/play/MGStateGameResult.h"
#include "games/memory_game/views/MGGameResult.h"
#include "games/memory_game/views/MGModeRuleSetting.h"
#include "games/memory_game/views/MGPlayerIconManager.h"

namespace memorygame::testing {

using devserver::memory_game::MemoryGameRules;

MGSessionWorlds::MGSessionWorlds(bool inProcess)
    : SessionWorlds({"memory_game", 4000, common::Constants::ApplicationID::MemoryGame,
                     "MemoryGameScene", inProcess}) {
  UseSeats({&owner, &p1, &p2, &observer});
}

nlohmann::json MGSessionWorlds::Record() const { return GameRecord("memory_game"); }

// The record's current_order is a 1-based position in ready_user_ids, and 0 is read as 1, so
// orders 0 and 1 both give the first ready user. An order past the end of the list, or an id that
// belongs to no seat here, gives null.
Seat* MGSessionWorlds::CurrentSeat() {
  nlohmann::json r = Record();
  if (!r.is_object() || !r.contains("ready_user_ids")) return nullptr;
  int order = std::max(r.value("current_order", 0), 1);
  const auto& ready = r["ready_user_ids"];
  if (static_cast<size_t>(order) > ready.size()) return nullptr;
  int id = ready[static_cast<size_t>(order - 1)];
  for (Seat* s : Seats())
    if (s->creds.id == id) return s;
  return nullptr;
}

std::vector<Seat*> MGSessionWorlds::Loaded() const { return loaded_; }

void MGSessionWorlds::Join(Seat& seat) {
  LoadGame(seat);
  loaded_.push_back(&seat);
}

// A tap while the seat is in another state than the main game, or before its card manager exists,
// is dropped without a report, so callers confirm the pick through the record.
void MGSessionWorlds::Tap(Seat& seat, int cardId) {
  engine::World::Scope scope(*seat.world);
  auto* play = StateManager::Instance()->GetCurrentState<MGStateGameMain>();
  MGCardManager* cards = MGCardManager::Instance();
  if (play && cards) play->OnClickCard(cards->GetMGCard(cardId));
}

// Compares cards by id so that a card is not paired with itself, and skips cards already acquired.
// Returns {0, 0} when no pair is left; 0 also stands for no pick in the record.
std::pair<int, int> MGSessionWorlds::APair() const {
  nlohmann::json r = Record();
  for (const auto& a : r["card_list"])
    for (const auto& b : r["card_list"])
      if (a["card_id"] != b["card_id"] && a["acquired_user_id"] == 0 &&
          b["acquired_user_id"] == 0 && MemoryGameRules::IsPair(a, b))
        return {a["card_id"], b["card_id"]};
  return {0, 0};
}

std::pair<int, int> MGSessionWorlds::AMiss() const {
  nlohmann::json r = Record();
  for (const auto& a : r["card_list"])
    for (const auto& b : r["card_list"])
      if (a["card_id"] != b["card_id"] && a["acquired_user_id"] == 0 &&
          b["acquired_user_id"] == 0 && !MemoryGameRules::IsPair(a, b))
        return {a["card_id"], b["card_id"]};
  return {0, 0};
}

// Picks of 0, 0 ask for more than cleared ids: the cards must also have been turned back down.
// With no seat loaded the answer is true.
bool MGSessionWorlds::AllSeePicks(int first, int second) {
  for (Seat* s : loaded_) {
    engine::World::Scope scope(*s->world);
    MGGameDataManager* data = MGGameDataManager::Instance();
    if (!data || data->FirstSelectCardID() != first || data->SecondSelectCardID() != second)
      return false;
    // No pick shown means no card face up either.
    if (first == 0 && second == 0)
      if (MGCardManager* cards = MGCardManager::Instance())
        for (const auto& card : cards->MGCardList())
          if (card && card->IsFaceUp()) return false;
  }
  return true;
}

void MGSessionWorlds::StartWith(int cards) {
  // The stepper chooses the master's default when it first starts, the frame after it is
  // made: a hand presses only what has been shown.
  int frames = 0;
  // The condition counts its own calls: false on the first and second, true on the third.
  RunUntil([&] { return ++frames > 2; });
  engine::World::Scope scope(*owner.world);
  auto* rule = StateManager::Instance()->GetCurrentState<MGStateRuleSetting>();
  MGModeRuleSetting* view = rule ? rule->ModeRuleSettingUI() : nullptr;
  if (!view) return;
  // At most one of these loops has work to do, depending on which side of the wanted count the
  // default lies. The limit of 8 presses ends the loop when the stepper stops at its end without
  // reaching the count.
  for (int i = 0; i < 8 && view->NumberOfCards() > cards; ++i) view->OnClickMinus(0);
  for (int i = 0; i < 8 && view->NumberOfCards() < cards; ++i) view->OnClickPlus(0);
  view->OnClickStartInternal();
}

// The second tap waits until the record holds the first pick, because the server refuses a second
// pick that has no first.
bool MGSessionWorlds::PlayTurn(std::pair<int, int> cards) {
  Seat* seat = CurrentSeat();
  if (!seat) return false;
  Tap(*seat, cards.first);
  if (!RunUntil([&] { return Record()["first_select_card_id"] == cards.first; })) return false;
  Tap(*seat, cards.second);
  if (!RunUntil([&] { return Record()["second_select_card_id"] == cards.second; })) return false;
  return RunUntil([&] {
    nlohmann::json record = Record();
    bool over = true;
    for (const auto& c : record["card_list"]) over &= c["acquired_user_id"] != 0;
    // The last pair ends the game with its picks standing: no next follows it.
    if (over) {
      for (Seat* s : loaded_)
        if (!testsupport::Current<MGStateGameResult>(*s)) return false;
      return true;
    }
    // A cleared record is not enough, since seats replay the turn later than the server: each must
    // also show no picks and be back in the main state before the next tap.
    if (record["second_select_card_id"] != 0 || !AllSeePicks(0, 0)) return false;
    for (Seat* s : loaded_)
      if (!testsupport::Current<MGStateGameMain>(*s)) return false;
    return true;
  });
}

std::string MGSessionWorlds::DebugState() {
  std::string out;
  for (Seat* s : loaded_) {
    engine::World::Scope scope(*s->world);
    MGGameDataManager* data = MGGameDataManager::Instance();
    StateBase* state = StateManager::Instance()->CurrentState();
    int up = 0;
    // A null card counts as face down, and each card face up adds 1.
    if (MGCardManager* cards = MGCardManager::Instance())
      for (const auto& c : cards->MGCardList()) up += c && c->IsFaceUp();
    out += "\n" + s->name + " " + (state ? state->gameObject()->Name() : "-") + " picks " +
           std::to_string(data ? data->FirstSelectCardID() : -1) + "," +
           std::to_string(data ? data->SecondSelectCardID() : -1) + " up " + std::to_string(up);
  }
  return out;
}

int MGSessionWorlds::IconScore(Seat& seat, int userId) {
  engine::World::Scope scope(*seat.world);
  MGPlayerIconManager* icons = MGPlayerIconManager::Instance();
  MGPlayerIcon* icon = icons ? icons->GetIcon(userId) : nullptr;
  return icon ? icon->Score() : -1;
}

// Each row holds four numbers: user, rank, score, and 1 or 0 for a visible crown, as in {7, 1, 5,
// 1}. The result is empty while the seat is not in the result state or has no result view.
std::vector<std::vector<int>> MGSessionWorlds::Ranking(Seat& seat) {
  engine::World::Scope scope(*seat.world);
  std::vector<std::vector<int>> rows;
  auto* result = StateManager::Instance()->GetCurrentState<MGStateGameResult>();
  if (!result || !result->GameResult()) return rows;
  for (const auto& item : result->GameResult()->Items())
    if (item)
      rows.push_back({item->UserID(), item->Rank(), item->Score(),
                      item->_crownImageObject && item->_crownImageObject->ActiveSelf() ? 1 : 0});
  return rows;
}

}  // namespace memorygame::testing
