/*
 * Lookups on the record that change nothing and tolerate a question number outside the list.
 */
#include "games/buzzer_quiz/data/BQGameData.h"

#include <algorithm>

namespace buzzer_quiz {

const BQGameQuestionData* BQGameData::CurrentQuestion() const {
  // The lower bound is tested first, so a negative number never reaches the unsigned cast. With 10
  // questions, 10 maps to element 9 and 11 gives null.
  if (quiz_progress < 1 || static_cast<std::size_t>(quiz_progress) > question_data.size()) {
    return nullptr;
  }
  return &question_data[static_cast<std::size_t>(quiz_progress - 1)];
}

std::vector<std::string> BQGameData::AnswerChars() const {
  std::vector<std::string> chars;
  const BQGameQuestionData* question = CurrentQuestion();
  for (int32_t index : answer_char_indexes) {
    auto c = question ? question->CandidateAt(index) : std::nullopt;
    chars.push_back(c.value_or(std::string()));
  }
  return chars;
}

// Compares positions, not characters, so an equal character at another index is unaffected.
bool BQGameData::IsExcluded(int32_t candidateIndex) const {
  return std::find(exclusion_answer_char_indexes.begin(), exclusion_answer_char_indexes.end(),
                   candidateIndex) != exclusion_answer_char_indexes.end();
}

}  // namespace buzzer_quiz
