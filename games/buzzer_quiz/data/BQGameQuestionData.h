#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "frame/data/JsonRecord.h"

namespace buzzer_quiz {

// One question of a game with its answer. The answer has one slot per character and a pick is
// an index into answer_group; characters are code points, so every index counts code points.
struct BQGameQuestionData {
  int32_t id = 0;
  std::string question_text;
  std::string answer_text;
  std::string answer_group;

  // Number of characters (code points) of the answer: the number of answer slots.
  int32_t AnswerLength() const;
  // Number of candidate characters.
  int32_t CandidateCount() const;
  // The candidate at `index`, or none when the index is outside answer_group.
  std::optional<std::string> CandidateAt(int32_t index) const;
  // The answer's character at `index`, or none when outside the answer.
  std::optional<std::string> AnswerCharAt(int32_t index) const;
  // Whether the answer holds that character anywhere.
  bool AnswerContains(std::string_view character) const;
};
KESTRONA_JSON_RECORD(BQGameQuestionData, id, question_text, answer_text, answer_group)

}  // namespace buzzer_quiz
