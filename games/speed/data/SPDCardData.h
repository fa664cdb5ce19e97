#pragma once
#include <cstdint>
#include <vector>

#include "frame/data/JsonRecord.h"
#include "ui/cards/PlayingCardData.h"

namespace speed {

// One card of the game and the player whose cards it belongs to (0: a pile card).
struct SPDCardData : common::PlayingCardData {
  int32_t card_id = 0;
  int32_t user_id = 0;
};
KESTRONA_JSON_RECORD(SPDCardData, card_type, card_number, card_id, user_id)

// One field pile; the last id is the top card.
struct SPDFieldCardData {
  int32_t placement_id = 0;
  std::vector<int32_t> card_id_list;
};
KESTRONA_JSON_RECORD(SPDFieldCardData, placement_id, card_id_list)

// One player's face-up hand: one id per slot (0 an empty slot), what is left to shed, when the
// player cleared (UNIX seconds, 0 while not) and the finishing place.
struct SPDHandCardData {
  int32_t user_id = 0;
  int32_t remain_count = 0;
  int64_t end_time = 0;
  int32_t rank = 0;
  std::vector<int32_t> card_id_list;
};
KESTRONA_JSON_RECORD(SPDHandCardData, user_id, remain_count, end_time, rank, card_id_list)

// One player's face-down deck; only ids above 0 are cards.
struct SPDPlayerCardData {
  int32_t user_id = 0;
  std::vector<int32_t> card_id_list;
};
KESTRONA_JSON_RECORD(SPDPlayerCardData, user_id, card_id_list)

}  // namespace speed
