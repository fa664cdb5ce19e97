#pragma once
#include <cstdint>
#include <vector>

#include "games/memory_game/data/MGCardData.h"
#include "server/GameDataBase.h"

namespace memorygame {

// The server's game record as it travels under "memory_game"; ready_user_ids is the turn
// order. The client replays it and decides nothing.
struct MemoryGameData : common::GameDataBase<MemoryGameData> {
  int32_t number_of_cards = 0;
  // 1-based position in ready_user_ids of the current player; 0 or less reads as 1.
  int32_t current_order = 0;
  int32_t first_select_card_id = 0;   // 0: no pick yet
  int32_t second_select_card_id = 0;  // 0: no pick yet
  // Every card in dealing (and grid) order; empty until the owner has created the game.
  std::vector<MGCardData> card_list;
};
COMMON_GAME_DATA_RECORD(MemoryGameData, number_of_cards, current_order, first_select_card_id,
                        second_select_card_id, card_list)

}  // namespace memorygame
