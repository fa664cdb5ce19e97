#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "games/speed/data/SPDCardData.h"
#include "server/GameDataBase.h"

namespace speed {

// The server's game record under "speed": the deal, every hand, deck and pile, the last
// accepted play, and the version number that orders records.
struct SPDGameData : common::GameDataBase<SPDGameData> {
  std::string _currentState;  // carried, never read
  int32_t number_of_fields = 0;
  std::vector<SPDCardData> card_all_list;
  std::vector<SPDFieldCardData> field_list;
  std::vector<SPDHandCardData> hand_list;
  std::vector<SPDPlayerCardData> deck_list;
  int32_t play_card_id = 0;
  int32_t play_placement_id = 0;
  int32_t play_user_id = 0;  // 0 while nobody has played
  bool is_dealt = false;
  int64_t start_time = 0;
  bool is_finished = false;
  int32_t initial_number_of_player_cards = 0;
  int32_t processing_id = 0;

  const SPDHandCardData* GetHandCardData(int32_t userID) const;
  int32_t GetHandCardCount(int32_t userID) const;
  const SPDPlayerCardData* GetDeckCardData(int32_t userID) const;
  int32_t GetDeckCardCount(int32_t userID) const;
  // 0 for a player without a hand.
  int32_t GetRemainingCardCount(int32_t userID) const;
  // 4 for a player without a hand.
  int32_t GetRank(int32_t userID) const;
  int32_t GetPlayUserRemainingCardCount() const;
  // A player without a hand has not cleared.
  bool IsClearUser(int32_t userID) const;
  bool IsPlayCard() const { return play_user_id != 0; }
  int32_t GetExistsClearPlayerNum() const;
  int32_t GetClearPlayerNum() const;
  int32_t GetRemainingPlayerNum() const;
};
COMMON_GAME_DATA_RECORD(SPDGameData, _currentState, number_of_fields, card_all_list, field_list,
                        hand_list, deck_list, play_card_id, play_placement_id, play_user_id,
                        is_dealt, start_time, is_finished, initial_number_of_player_cards,
                        processing_id)

}  // namespace speed
