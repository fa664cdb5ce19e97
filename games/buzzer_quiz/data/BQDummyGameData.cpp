/*
 * Fills a complete record in code, caught in the middle of an answer, with picks made and
 * candidates already struck out.
 */
#include "games/buzzer_quiz/data/BQDummyGameData.h"

#include "server/UserDataManager.h"

namespace buzzer_quiz {

BQDummyGameData::BQDummyGameData(int32_t numberOfQuestions, int32_t endScore, int32_t genreID) {
  number_of_questions = numberOfQuestions;
  end_score = endScore;
  genre_id = genreID;
  // Ids count from 1, like quiz_progress; a count of 0 leaves no questions, so CurrentQuestion
  // gives null.
  for (int32_t id = 1; id <= numberOfQuestions; ++id) {
    BQGameQuestionData q;
    q.id = id;
    q.question_text = "id = " + std::to_string(id) +
                      " 日本で初めて家庭用ゲーム機が大ヒットしたのは西暦何年でしょう？";
    q.answer_text = "1980";
    q.answer_group = "1234567890";
    question_data.push_back(std::move(q));
  }
  quiz_progress = 1;
  answer_user_id = 0;
  answer_status = Constants::AnswerStatus::Answering;
  // Indexes into answer_group: 0 is "1" and 8 is "9", the first two characters of the answer.
  answer_char_indexes = {0, 8};
  exclusion_answer_char_indexes = {1, 2, 7};
  if (auto* users = common::UserDataManager::Instance()) {
    for (const auto& u : users->UserList()) player_data.push_back({u.user.id, 0, true});
  }
  is_finished = false;
}

}  // namespace buzzer_quiz
