/*
 * Answers questions about the live record by computing from its lists on every call, so an answer
 * reflects the latest merge. The record's turn position is 1-based while the helpers here work on
 * 0-based indices, and the conversion is made in the two functions that ask for the current and
 * the next player. User id 0 stands for nobody throughout.
 */
#include "games/memory_game/data/MGGameDataManager.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"

namespace memorygame {

bool MGGameDataManager::SetMemoryGameData(std::string_view json) {
  engine::Log::Info("SetMemoryGameData json:" + std::string(json));
  return SetGameDataByKey(json, RecordKey);
}

int32_t MGGameDataManager::UserAt(int32_t index) const {
  // The conditional yields a temporary copy, which the reference keeps alive until the function
  // returns.
  const Ids& ready = _gameData.ready_user_ids ? *_gameData.ready_user_ids : Ids{};
  if (index < 0 || static_cast<size_t>(index) >= ready.size()) return 0;
  return ready[static_cast<size_t>(index)];
}

int32_t MGGameDataManager::CurrentOrderUserID() const {
  // Positions 0 and 1 both give index 0, and position 3 gives index 2.
  return UserAt(std::max(_gameData.current_order - 1, 0));
}

int32_t MGGameDataManager::NextOrderUserID() const {
  return UserAt(NextOrder(std::max(_gameData.current_order - 1, 0), 0));
}

// The loop count is the number of candidates already tried, so a fresh search passes 0. With three
// ready users and order 2 the candidates are 0, 1 and then 2, the starting player last; if all
// have left, the search ends with 0.
int32_t MGGameDataManager::NextOrder(int32_t currentOrder, int32_t loopCount) const {
  const Ids users = UserIDs();
  const Ids ready = ReadyUserIDs();
  if (users.empty() || ready.empty()) {
    engine::Log::Warning("[NextOrder]Lengthが0でreturn");
    return 0;
  }
  const auto count = static_cast<int32_t>(ready.size());
  // Every ready user has left when the search has gone all the way round.
  for (int32_t loop = loopCount, order = currentOrder;; ++loop) {
    if (loop >= count) {
      engine::Log::Warning("[NextOrder]再起無限ループ対策でreturn");
      return 0;
    }
    // An order at or past the last position, or a negative one below -1, wraps to the front, which
    // keeps the index within the ready list.
    int32_t candidate = order + 1 >= count || order + 1 < 0 ? 0 : order + 1;
    if (!IsLeaveUser(ready[static_cast<size_t>(candidate)])) {
      engine::Log::Info("[NextOrder] nextOrder:" + std::to_string(candidate));
      return candidate;
    }
    order = candidate;
  }
}

// The pointer leads into the record's own list, so don't keep it across a merge.
const MGCardData* MGGameDataManager::GetCardData(int32_t cardID) const {
  for (const MGCardData& card : _gameData.card_list)
    if (card.card_id == cardID) return &card;
  return nullptr;
}

bool MGGameDataManager::IsAcquired(int32_t cardID) const {
  const MGCardData* card = GetCardData(cardID);
  return card && card->IsAcquired();
}

int32_t MGGameDataManager::GetAcquiredCardNum(int32_t userID) const {
  // Cards in play carry 0 as their taker, so without this test user 0 would score for all of them.
  if (userID == 0) return 0;
  auto held = std::count_if(_gameData.card_list.begin(), _gameData.card_list.end(),
                            [userID](const MGCardData& c) { return c.acquired_user_id == userID; });
  return static_cast<int32_t>(held / 2);
}

bool MGGameDataManager::IsAllAcquired() const {
  // all_of is true for an empty list, so without the first test a game not yet dealt would count
  // as finished.
  return IsGameCreated() && std::all_of(_gameData.card_list.begin(), _gameData.card_list.end(),
                                        [](const MGCardData& c) { return c.IsAcquired(); });
}

std::vector<int32_t> MGGameDataManager::GetLeaveUserIDs() const {
  Ids out;
  for (int32_t id : ReadyUserIDs()) {
    if (!IsLeaveUser(id)) continue;
    engine::Log::Info("LeaveUserID:" + std::to_string(id));
    out.push_back(id);
  }
  return out;
}

}  // namespace memorygame
