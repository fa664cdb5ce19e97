#pragma once
#include <cstdint>

#include "games/buzzer_quiz/data/BQGameData.h"

namespace buzzer_quiz {

// A fixed record for trying the screens without a server: question 1 of the given count,
// answered "1980" from "1234567890", one player entry per session user.
struct BQDummyGameData : BQGameData {
  BQDummyGameData(int32_t numberOfQuestions, int32_t endScore, int32_t genreID);
};

}  // namespace buzzer_quiz
