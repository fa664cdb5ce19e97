#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "games/buzzer_quiz/data/BQGamePlayerData.h"
#include "games/buzzer_quiz/data/BQGameQuestionData.h"
#include "games/buzzer_quiz/data/Constants.h"
#include "server/GameDataBase.h"

namespace buzzer_quiz {

// The server's game record as it travels under "buzzer_quiz". The client keeps one live copy
// and redraws from it; the server owns every decision.
struct BQGameData : common::GameDataBase<BQGameData> {
  int32_t number_of_questions = 0;
  int32_t genre_id = 0;
  Constants::GenreType genre_type = Constants::GenreType::None;
  int32_t end_score = 0;
  std::vector<BQGameQuestionData> question_data;
  int32_t quiz_progress = 0;  // counted from 1; 0 before the first question
  int32_t answer_user_id = 0;
  // The picks of the current answer in slot order, as indexes into answer_group.
  std::vector<int32_t> answer_char_indexes;
  // Candidates known to be wrong for the current question (kept by the client).
  std::vector<int32_t> exclusion_answer_char_indexes;
  Constants::AnswerStatus answer_status = Constants::AnswerStatus::None;
  std::vector<BQGamePlayerData> player_data;
  bool is_finished = false;

  // The question quiz_progress names, or null when quiz_progress is outside question_data
  // (before the first question, or a value the server should not have sent).
  const BQGameQuestionData* CurrentQuestion() const;
  // The characters picked so far, one per filled slot; a pick outside answer_group (or with no
  // current question) gives an empty text, so the slots keep their places.
  std::vector<std::string> AnswerChars() const;
  bool IsExcluded(int32_t candidateIndex) const;
};
COMMON_GAME_DATA_RECORD(BQGameData, number_of_questions, genre_id, genre_type, end_score,
                        question_data, quiz_progress, answer_user_id, answer_char_indexes,
                        exclusion_answer_char_indexes, answer_status, player_data, is_finished)

}  // namespace buzzer_quiz
