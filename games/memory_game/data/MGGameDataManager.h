#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "games/memory_game/data/MemoryGameData.h"
#include "server/GameDataManagerBase.h"

namespace memorygame {

// The resident holder of the live record: merges every pushed record and answers who plays,
// which cards are picked or taken and who scored what. Positions from the server are checked.
class MGGameDataManager : public common::GameDataManagerBase<MemoryGameData, MGGameDataManager> {
 public:
  static constexpr std::string_view RecordKey = "memory_game";

  // Merges the member "memory_game" of a JSON text (absent members keep their fields) and
  // raises the update listener; false, and nothing raised, without that member.
  bool SetMemoryGameData(std::string_view json);

  const std::vector<MGCardData>& CardList() const { return _gameData.card_list; }
  int32_t CurrentOrder() const { return _gameData.current_order; }
  std::vector<int32_t> ReadyUserIDs() const { return _gameData.ready_user_ids.value_or(Ids{}); }
  std::vector<int32_t> UserIDs() const { return _gameData.user_ids.value_or(Ids{}); }
  int32_t NumberOfCards() const { return _gameData.number_of_cards; }
  int32_t FirstSelectCardID() const { return _gameData.first_select_card_id; }
  void SetFirstSelectCardID(int32_t id) { _gameData.first_select_card_id = id; }
  int32_t SecondSelectCardID() const { return _gameData.second_select_card_id; }
  void SetSecondSelectCardID(int32_t id) { _gameData.second_select_card_id = id; }

  // The player at current_order; 0 (nobody) when the position lies past the ready list.
  int32_t CurrentOrderUserID() const;
  // The player after the current one; 0 when there is none. Only words a log event.
  int32_t NextOrderUserID() const;
  // 0-based position of the next ready player still in the game after `currentOrder`; 0 (with a
  // warning) for empty lists or when everyone has left.
  int32_t NextOrder(int32_t currentOrder, int32_t loopCount) const;

  const MGCardData* GetCardData(int32_t cardID) const;
  const MGCardData* FirstSelectCard() const { return GetCardData(FirstSelectCardID()); }
  const MGCardData* SecondSelectCard() const { return GetCardData(SecondSelectCardID()); }
  bool IsGameCreated() const { return !_gameData.card_list.empty(); }
  bool IsAcquired(int32_t cardID) const;
  // The user's score in pairs: their taken cards halved, the remainder dropped.
  int32_t GetAcquiredCardNum(int32_t userID) const;
  // Every card is taken.
  bool IsAllAcquired() const;
  // Ready users no longer in user_ids, in ready order.
  std::vector<int32_t> GetLeaveUserIDs() const;

  // Set when the dealing push arrives; the play state then runs its start animation.
  bool IsPlayStartAnimation() const { return _isPlayStartAnimation; }
  void SetPlayStartAnimation() { _isPlayStartAnimation = true; }

 private:
  using Ids = std::vector<int32_t>;
  int32_t UserAt(int32_t index) const;

  bool _isPlayStartAnimation = false;
};

}  // namespace memorygame
