/*
 * Looks up genres and question sets in the master record and narrows its choices to those that fit
 * together. The rule choices form a chain: the source limits the question counts, and the chosen
 * count limits the winning scores. Both limits go through NotAbove, which keeps the master's
 * order.
 */
#include "games/buzzer_quiz/data/BQMaster.h"

#include <algorithm>

namespace buzzer_quiz {

namespace {

std::vector<int32_t> NotAbove(const std::vector<int32_t>& table, int32_t limit) {
  std::vector<int32_t> out;
  for (int32_t v : table) {
    if (v <= limit) out.push_back(v);
  }
  // The table need not be sorted, so the smallest entry is searched for: {10, 20, 30} with limit 5
  // gives {10}. An empty table stays empty.
  if (out.empty() && !table.empty()) out.push_back(*std::min_element(table.begin(), table.end()));
  return out;
}

}  // namespace

// The pointer leads into genre_data and lasts only as long as that vector is unchanged. With
// duplicate ids the first entry wins.
const BQGenreData* BQMaster::GetGenreData(int32_t id) const {
  for (const auto& g : genre_data) {
    if (g.id == id) return &g;
  }
  return nullptr;
}

const BQUserQuizzes* BQMaster::GetUserQuizzes(int32_t id) const {
  for (const auto& q : user_quizzes) {
    if (q.id == id) return &q;
  }
  return nullptr;
}

std::string BQMaster::GetGenreTitle(int32_t id, Constants::GenreType genreType) const {
  if (genreType == Constants::GenreType::UserQuizzes) {
    const BQUserQuizzes* q = GetUserQuizzes(id);
    return q ? q->title : NoGenre;
  }
  if (genreType == Constants::GenreType::Default) {
    const BQGenreData* g = GetGenreData(id);
    return g ? g->title : NoGenre;
  }
  return NoGenre;
}

std::vector<BQUserQuizzes> BQMaster::OfferedUserQuizzes() const {
  std::vector<BQUserQuizzes> out;
  for (const auto& q : user_quizzes) {
    if (q.question_count > MinUserQuizzesQuestionCount) out.push_back(q);
  }
  return out;
}

std::vector<int32_t> BQMaster::OfferedNumberOfQuestions(Constants::GenreType genreType,
                                                        int32_t genreID) const {
  if (genreType != Constants::GenreType::UserQuizzes) return number_of_questions;
  const BQUserQuizzes* set = GetUserQuizzes(genreID);
  // An unknown set has no size to limit by, so all counts are offered.
  if (!set) return number_of_questions;
  // A set of 18 questions leaves {10} of {10, 20, 30}; a set of 20 leaves {10, 20}.
  return NotAbove(number_of_questions, set->question_count);
}

std::vector<int32_t> BQMaster::OfferedEndScores(int32_t numberOfQuestions) const {
  return NotAbove(end_scores, numberOfQuestions);
}

BQMasterDummy::BQMasterDummy() {
  quiz_limit_time = 10;
  answer_time = 10;
  default_bgm_volume = 0.15f;
  default_sfx_volume = 0.4f;
  default_number_of_question = 10;
  default_end_score = 10;
  default_genre_id = 1;
  drawing_playback_speed = 3;
  number_of_questions = {10, 20, 30};
  end_scores = {5, 10, 15};
  genre_data = {{1, "ジャンル1"}, {2, "ジャンル2"}, {3, "ジャンル3"}, {4, "ジャンル4"}};
  // The sizes lie around the limits: 9 is not offered, 10 just is, 18 allows one question count
  // and 20 allows two.
  user_quizzes = {{1, "マイクイズ1", 9},
                  {2, "マイクイズ2", 10},
                  {3, "マイクイズ3", 18},
                  {4, "マイクイズ4", 20}};
}

}  // namespace buzzer_quiz
