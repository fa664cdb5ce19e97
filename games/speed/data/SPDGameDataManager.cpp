/*
 * Merges server JSON into the held record and derives from it what the views ask for: cards by id,
 * seats around the local player and clock texts. SetSpeedData is the way in; it refreshes the user
 * and card tables before it notifies listeners. InitPlayerPosition works from the hands of the
 * merged record, so it has to follow a record that holds cards. TimerStart fixes the zero from
 * which SetClearTime measures, so it has to come first.
 */
#include "games/speed/data/SPDGameDataManager.h"

#include <cstdio>
#include <cstdlib>

#include "engine/Json.h"
#include "engine/Log.h"
#include "games/speed/hud/SPDGameUIManager.h"
#include "server/UserDataManager.h"

namespace speed {

// True only when the record was merged. Text that does not parse, or has no object under
// RecordKey, leaves the record and both tables as they were.
bool SPDGameDataManager::SetSpeedData(std::string_view json) {
  auto parsed = json.empty() ? std::nullopt : engine::json::Parse(json);
  if (!parsed || !parsed->is_object()) return false;
  auto it = parsed->find(RecordKey);
  if (it == parsed->end() || !it->is_object()) return false;
  const nlohmann::json& incoming = *it;

  bool applied = false;
  auto version = incoming.find("processing_id");
  if (version != incoming.end()) {
    int32_t number = 0;
    // Only a higher number gets in: with 7 held, 6 and a repeated 7 are dropped and 8 is merged. A
    // number that cannot be read is dropped too.
    if (JsonRecord::ReadValue(*version, number) && number > _gameData.processing_id) {
      // The overwrite changes _gameData in place, so the copy has to be taken first. It becomes
      // _befGameData only after a successful merge; a failed one keeps the earlier snapshot.
      SPDGameData before = _gameData.DeepCloneByJsonUtility();
      if (FromJsonOverwrite(incoming)) {
        _befGameData = std::move(before);
        applied = true;
      }
    }
  } else {
    // With no version there is nothing to compare, so the data is merged whatever is held, and
    // _befGameData stays as it was.
    applied = FromJsonOverwrite(incoming);
  }

  // try_emplace leaves existing entries alone, so a player's seat and clear time survive later
  // records.
  for (int32_t id : _gameData.ready_user_ids.value_or(std::vector<int32_t>{}))
    _gameUserDataTbl.try_emplace(id);
  // An update without the card list keeps the cache. The refill reads the held record, not the
  // incoming one, so a dropped update cannot bring old cards in. Clearing ends the life of
  // pointers handed out by GetCardData.
  if (incoming.contains("card_all_list")) {
    _cardAllTable.clear();
    for (const SPDCardData& card : _gameData.card_all_list)
      _cardAllTable.try_emplace(card.card_id, card);
  }
  // Listeners read the cache, so they run after it is refilled.
  if (applied) SendUpdatedGameData();
  return applied;
}

void SPDGameDataManager::InitPlayerPosition() {
  if (!IsGameCreated()) return;
  using P = PlayerPosition;
  // The row for n hands is n - 1; each row lists the seats in hand_list order, starting from the
  // local player.
  static const std::vector<P> kOrders[] = {{P::Bottom},
                                           {P::Bottom, P::Top},
                                           {P::Bottom, P::Right, P::Left},
                                           {P::Bottom, P::Right, P::Top, P::Left}};
  const auto& hands = _gameData.hand_list;
  std::size_t n = hands.size();
  if (n == 0) return;
  // When the local user has no hand, this stays 0 and the first hand takes the bottom seat.
  std::size_t local = 0;
  int32_t me = common::UserDataManager::UserIDWithExceptObserver();
  for (std::size_t i = 0; i < n; ++i)
    if (hands[i].user_id == me) local = i;
  // With three hands and the local player at index 1, hand 1 gets Bottom, hand 2 Right and hand 0
  // Left. With five hands the four-seat row is used and the last one visited (j = 4) gets no seat.
  const std::vector<P>& order = kOrders[std::min<std::size_t>(n, 4) - 1];
  for (std::size_t j = 0; j < n; ++j) {
    // A hand whose player was never ready still needs an entry to sit somewhere.
    GameUserData& entry = _gameUserDataTbl[hands[(local + j) % n].user_id];
    entry._hasSeat = j < order.size();
    if (entry._hasSeat) entry._playerPosition = order[j];
  }
}

// Top is also the answer for an unknown user and for an entry that was never seated, so ask
// HasSeat first where the difference matters.
SPDGameDataManager::PlayerPosition SPDGameDataManager::GetPlayerPosition(int32_t userID) const {
  auto it = _gameUserDataTbl.find(userID);
  return it == _gameUserDataTbl.end() ? PlayerPosition::Top : it->second._playerPosition;
}

bool SPDGameDataManager::HasSeat(int32_t userID) const {
  auto it = _gameUserDataTbl.find(userID);
  return it != _gameUserDataTbl.end() && it->second._hasSeat;
}

const SPDCardData* SPDGameDataManager::GetCardData(int32_t cardID) const {
  auto it = _cardAllTable.find(cardID);
  return it == _cardAllTable.end() ? nullptr : &it->second;
}

bool SPDGameDataManager::IsCurrentCard(int32_t cardID) const {
  const SPDCardData* card = GetCardData(cardID);
  return card && card->user_id == common::UserDataManager::UserIDWithExceptObserver();
}

const SPDFieldCardData* SPDGameDataManager::GetFieldCardData(int32_t placementID) const {
  for (const SPDFieldCardData& field : _gameData.field_list)
    if (field.placement_id == placementID) return &field;
  return nullptr;
}

// The last id in the list is the top of the pile. 0 stands for an unknown or empty pile.
int32_t SPDGameDataManager::GetFieldTopCardID(int32_t placementID) const {
  const SPDFieldCardData* field = GetFieldCardData(placementID);
  return field && !field->card_id_list.empty() ? field->card_id_list.back() : 0;
}

const SPDCardData* SPDGameDataManager::GetFieldTopCardData(int32_t placementID) const {
  return GetCardData(GetFieldTopCardID(placementID));
}

const SPDHandCardData* SPDGameDataManager::GetHandCardData(int32_t userID) const {
  return _gameData.GetHandCardData(userID);
}

// 0 means the first place as well as "not found", so the result alone does not show that the card
// is in the hand.
int32_t SPDGameDataManager::GetHandCardIndex(int32_t userID, int32_t cardID) const {
  const SPDHandCardData* hand = GetHandCardData(userID);
  if (!hand) return 0;
  for (std::size_t i = 0; i < hand->card_id_list.size(); ++i)
    if (hand->card_id_list[i] == cardID) return static_cast<int32_t>(i);
  return 0;
}

const SPDPlayerCardData* SPDGameDataManager::GetDeckCardData(int32_t userID) const {
  return _gameData.GetDeckCardData(userID);
}

// Takes the record as an argument so the rank can be read from an earlier record as well as the
// live one.
int32_t SPDGameDataManager::GetCurrentRank(const SPDGameData& record) {
  return record.GetRank(common::UserDataManager::UserIDWithExceptObserver());
}

// The cast drops fractions: 65.9 seconds are stored as 65. A user without an entry is ignored.
void SPDGameDataManager::SetClearTime(int32_t userID) {
  auto it = _gameUserDataTbl.find(userID);
  if (it == _gameUserDataTbl.end()) return;
  it->second._clearTimeSpan =
      std::chrono::duration_cast<std::chrono::seconds>(GameTime::Now() - _startTime);
}

std::string SPDGameDataManager::FormatTime(std::chrono::seconds span) {
  // The sign is dropped first, so -65 gives "01:05". Whole hours fall away in the minutes: 3725
  // seconds are 62 minutes and 5 seconds, shown as "02:05".
  long long total = std::llabs(static_cast<long long>(span.count()));
  char text[8];
  std::snprintf(text, sizeof text, "%02lld:%02lld", (total / 60) % 60, total % 60);
  return text;
}

std::string SPDGameDataManager::GetClearTimeString(int32_t userID) const {
  auto it = _gameUserDataTbl.find(userID);
  return it == _gameUserDataTbl.end() ? "--:--" : FormatTime(it->second._clearTimeSpan);
}

std::string SPDGameDataManager::GetServerClearTimeString(int32_t userID) const {
  const SPDHandCardData* hand = GetHandCardData(userID);
  // An end_time of 0 means no finish has been recorded, and the text is then empty.
  if (!hand || hand->end_time == 0) return "";
  // The game's zero is start_time + OFFSET_TIME, as in TimerStart(false), so both are taken off
  // the end time.
  return FormatTime(
      std::chrono::seconds(hand->end_time - Constants::OFFSET_TIME - _gameData.start_time));
}

void SPDGameDataManager::TimerStart(bool useCurrentTime) {
  // Without useCurrentTime the zero comes from the record, so start_time must already have been
  // merged. It is stored even when there is no UI to show it.
  _startTime = useCurrentTime
                   ? GameTime::Now()
                   : TimePoint(std::chrono::seconds(_gameData.start_time + Constants::OFFSET_TIME));
  if (auto* ui = SPDGameUIManager::Instance()) ui->TimerStart(_startTime);
}

void SPDGameDataManager::TimerStop() {
  if (auto* ui = SPDGameUIManager::Instance()) ui->TimerStop();
}

}  // namespace speed
