#pragma once
#include <cstdint>

#include "frame/data/JsonRecord.h"
#include "ui/cards/PlayingCardData.h"

namespace memorygame {

// One dealt card: its identity in the game (never 0) and who took it, 0 while in play.
struct MGCardData : common::PlayingCardData {
  int32_t card_id = 0;
  int32_t acquired_user_id = 0;

  bool IsAcquired() const { return acquired_user_id != 0; }
};

KESTRONA_JSON_RECORD(MGCardData, card_id, acquired_user_id, card_type, card_number)

}  // namespace memorygame
