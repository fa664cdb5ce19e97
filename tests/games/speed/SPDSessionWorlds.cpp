/*
 * Drives the client worlds of one Speed session and checks them against the record kept by the
 * game server. The record is the source for choosing a play: LegalPlay and RefusedPlay read it and
 * return a seat, a card and a pile, which go to the server through Send or are acted out on the
 * screen by Drop. Progress is measured by the record's processing_id, which AllInStep compares
 * with the number held by the seats that have gone through Join. PlayToTheEnd chains these steps
 * until the record says the game is over, after which Ranking and Times read what a seat's result
 * screen shows.
 */
#include "SPDSessionWorlds.h"

#include "devtools/server/speed/SpeedRules.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/ui/EventSystem.h"
#include "games/speed/cards/SPDCardView.h"
#include "games/speed/cards/SPDCardViewManager.h"
#include "games/speed/cards/SPDFieldCardPos.h"
#include "games/speed/cards/SPDPlayerCardView.h"
#include "games/speed/data/SPDGameDataManager.h"
#include "games/speed/flow/SPDModeRuleSetting.h"
#include "games/speed/flow/SPDStateRuleSetting.h"
#include "games/speed/play/SPDStateGameMain.h"
#include "games/speed/result/SPDGameResult.h"
#include "games/speed/result/SPDStateGameResult.h"
#include "server/NetworkManager.h"

namespace speed::testing {

using devserver::speed::SpeedRules;
using nlohmann::json;

SPDSessionWorlds::SPDSessionWorlds(bool inProcess, const std::string& scene)
    : SessionWorlds({"speed", 6000, common::Constants::ApplicationID::Speed, scene, inProcess}) {
  // The seats are members of this class and are built after the base, so they are handed over here
  // and not in the base's arguments.
  UseSeats({&owner, &p1, &p2, &observer});
}

json SPDSessionWorlds::Record() const { return GameRecord("speed"); }

void SPDSessionWorlds::Join(Seat& seat) {
  // The size is set before the load, so anything the scene lays out while loading already sees
  // 1080 by 1920.
  In(seat, [] { engine::Screen::SetSize(1080, 1920); });
  LoadGame(seat);
  // AllInStep and DebugState look only at the seats listed here, so a seat that never joined
  // cannot hold up a wait.
  loaded_.push_back(&seat);
}

Seat* SPDSessionWorlds::SeatOf(int userId) {
  for (Seat* s : Seats())
    if (s->creds.id == userId) return s;
  return nullptr;
}

namespace {
json CardOf(const json& record, int id) {
  for (const auto& c : record["card_all_list"])
    if (c["card_id"] == id) return c;
  return {};
}
// The last id of a pile is its top card, and an empty pile counts as 0. An id missing from
// card_all_list makes CardOf return null, and reading a number from that throws.
int TopNumber(const json& record, const json& pile) {
  if (pile["card_id_list"].empty()) return 0;
  return CardOf(record, pile["card_id_list"].back())["card_number"];
}
}  // namespace

SPDSessionWorlds::Play SPDSessionWorlds::LegalPlay(Seat* after) const {
  json r = Record();
  // The method is const but a Play carries a seat the caller may act on, hence the casts.
  std::vector<Seat*> order = {const_cast<Seat*>(&owner), const_cast<Seat*>(&p1),
                              const_cast<Seat*>(&p2)};
  // The search begins behind `after` and wraps round: after p1 it tries p2, owner, p1, and after
  // p2 the start is 3, which wraps to owner. The seat that played last is thus tried last but can
  // still play again when nobody else can. With null the start stays 0.
  size_t start = 0;
  for (size_t i = 0; i < order.size(); ++i)
    if (order[i] == after) start = i + 1;
  for (size_t k = 0; k < order.size(); ++k) {
    Seat* s = order[(start + k) % order.size()];
    for (const auto& hand : r["hand_list"]) {
      if (hand["user_id"] != s->creds.id || hand["remain_count"] == 0) continue;
      for (int id : hand["card_id_list"]) {
        if (id == 0) continue;
        int number = CardOf(r, id)["card_number"];
        for (const auto& pile : r["field_list"])
          if (SpeedRules::IsAdjacent(number, TopNumber(r, pile)))
            return {s, id, pile["placement_id"]};
      }
    }
  }
  return {};
}

// Returns the first card and pile that are not adjacent, so the two belong together: with tops 5
// and 9, a 6 is returned with the pile showing 9.
SPDSessionWorlds::Play SPDSessionWorlds::RefusedPlay(Seat& seat) const {
  json r = Record();
  for (const auto& hand : r["hand_list"]) {
    if (hand["user_id"] != seat.creds.id) continue;
    for (int id : hand["card_id_list"]) {
      if (id == 0) continue;
      int number = CardOf(r, id)["card_number"];
      for (const auto& pile : r["field_list"])
        if (!SpeedRules::IsAdjacent(number, TopNumber(r, pile)))
          return {&seat, id, pile["placement_id"]};
    }
  }
  return {};
}

void SPDSessionWorlds::Drop(Seat& seat, int card, int pile) {
  // The positions are copied out of the callback, because the pointer steps below run in separate
  // calls with frames between them.
  engine::Vec2 from, to;
  bool found = In(seat, [&] {
    SPDCardViewManager* cards = SPDCardViewManager::Instance();
    if (!cards || !cards->_playerCardViewController) return false;
    SPDPlayerCardView* hand =
        cards->_playerCardViewController->GetSPDPlayerCardView(Constants::PlayerPosition::Bottom);
    SPDCardView* view = hand ? hand->GetSPDCardViewByCardID(card) : nullptr;
    SPDFieldCardPos* pos = cards->GetFieldCardPos(pile);
    if (!view || !pos) return false;
    engine::Vec3 a = view->transform().Position(), b = pos->transform().Position();
    from = {a.x, a.y};
    to = {b.x, b.y};
    return true;
  });
  if (!found) return;
  using Phase = engine::input::PointerInput::Phase;
  auto* events = &engine::ui::EventSystem::Of(*seat.world);
  In(seat, [&] { events->Simulate(Phase::Down, from, 1); });
  // The condition first holds on its second evaluation, so the press and the move do not arrive
  // back to back. The count is reset below because the wait after the move uses it too.
  int frames = 0;
  RunUntil([&] { return ++frames > 1; });
  In(seat, [&] { events->Simulate(Phase::Move, to, 1); });
  frames = 0;
  RunUntil([&] { return ++frames > 2; });
  In(seat, [&] { events->Simulate(Phase::Up, to, 1); });
}

void SPDSessionWorlds::Send(const Play& play) {
  // A default Play has no seat, so the result of a search that found nothing can be passed in and
  // sends nothing.
  if (!play.seat) return;
  In(*play.seat, [&] {
    if (NetworkManager* net = NetworkManager::Instance()) net->SpeedPlay(play.card, play.pile, {});
  });
}

bool SPDSessionWorlds::AllInStep() {
  int version = Record().value("processing_id", 0);
  for (Seat* s : loaded_) {
    bool ok = In(*s, [&] {
      SPDGameDataManager* data = SPDGameDataManager::Instance();
      // A seat whose data manager does not exist yet counts as out of step.
      return data && data->GameData().processing_id == version;
    });
    if (!ok) return false;
  }
  return true;
}

void SPDSessionWorlds::PressStart() {
  In(owner, [] {
    auto* rule = StateManager::Instance()->GetCurrentState<SPDStateRuleSetting>();
    if (rule && rule->ModeRuleSettingUI()) rule->ModeRuleSettingUI()->OnClickStartInternal();
  });
}

bool SPDSessionWorlds::PlayToTheEnd(int maxPlays) {
  Seat* last = nullptr;
  for (int i = 0; i < maxPlays; ++i) {
    if (Record().value("is_finished", false)) return true;
    Play play = LegalPlay(last);
    if (!play.seat) return false;
    last = play.seat;
    // Read before sending, since the wait needs the old number: from 7 it waits until the server
    // shows at least 8 and the loaded seats hold the server's number.
    int version = Record().value("processing_id", 0);
    Send(play);
    if (!RunUntil([&] { return Record().value("processing_id", 0) > version && AllInStep(); }))
      return false;
    // The flight lands; a re-deal's shuffle and new tops follow.
    Advance(Record().value("is_dealt", false) ? 1.5 : 0.25);
  }
  // The check at the top of the loop does not see a game ended by the very last allowed play, so
  // it is asked once more.
  return Record().value("is_finished", false);
}

std::vector<std::vector<int>> SPDSessionWorlds::Ranking(Seat& seat) {
  std::vector<std::vector<int>> rows;
  In(seat, [&] {
    auto* result = StateManager::Instance()->GetCurrentState<SPDStateGameResult>();
    // A seat that is not on the result screen gives an empty list, not a failure, so callers can
    // ask repeatedly while waiting.
    if (!result || !result->GameResult()) return;
    for (const auto& item : result->GameResult()->Items())
      if (item)
        rows.push_back({item->UserID(), item->Rank(),
                        item->_crownImageObject && item->_crownImageObject->ActiveSelf() ? 1 : 0});
  });
  return rows;
}

std::vector<std::string> SPDSessionWorlds::Times(Seat& seat) {
  std::vector<std::string> times;
  In(seat, [&] {
    auto* result = StateManager::Instance()->GetCurrentState<SPDStateGameResult>();
    if (!result || !result->GameResult()) return;
    // Items without a time text are left out, so an index here need not match the same index in
    // Ranking.
    for (const auto& item : result->GameResult()->Items())
      if (item && item->_timeText) times.push_back(item->_timeText->text());
  });
  return times;
}

std::string SPDSessionWorlds::DebugState() {
  std::string out = "\nserver " + std::to_string(Record().value("processing_id", 0));
  for (Seat* s : loaded_)
    out += "\n" + s->name + " " + In(*s, [] {
             StateBase* state = StateManager::Instance()->CurrentState();
             SPDGameDataManager* data = SPDGameDataManager::Instance();
             // A missing state prints as a dash and missing data as -1, which keeps it apart from
             // a real version 0.
             return (state ? state->gameObject()->Name() : std::string("-")) + " v" +
                    std::to_string(data ? data->GameData().processing_id : -1);
           });
  return out;
}

}  // namespace speed::testing
