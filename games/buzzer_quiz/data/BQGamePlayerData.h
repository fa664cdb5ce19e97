#pragma once
#include <cstdint>

#include "frame/data/JsonRecord.h"

namespace buzzer_quiz {

// One player of the game; the server keeps the score and who may still answer.
struct BQGamePlayerData {
  int32_t user_id = 0;
  int32_t point = 0;
  // False once the player answered the current question wrongly or let the answer time run out.
  bool can_answer = false;
};
KESTRONA_JSON_RECORD(BQGamePlayerData, user_id, point, can_answer)

// A ranked copy of a player's entry, made only by the ranking.
struct BQGamePlayerDataWithRank : BQGamePlayerData {
  int32_t rank = 0;          // competition rank: equal points share a rank
  int32_t internalRank = 0;  // 1-based position in the ranked list, unique
};

}  // namespace buzzer_quiz
