#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "frame/data/JsonRecord.h"
#include "games/buzzer_quiz/data/Constants.h"

namespace buzzer_quiz {

struct BQGenreData {
  int32_t id = 0;
  std::string title;
};
KESTRONA_JSON_RECORD(BQGenreData, id, title)

// A user-made question set.
struct BQUserQuizzes {
  int32_t id = 0;
  std::string title;
  int32_t question_count = 0;
};
KESTRONA_JSON_RECORD(BQUserQuizzes, id, title, question_count)

// The buzzer quiz's master record from the server: choices and defaults of the rule setting,
// the lengths of the buzz window and of the answer time per character, default volumes.
struct BQMaster {
  static constexpr const char* NoGenre = "No Genre";
  // A user-made set is offered only with more questions than this.
  static constexpr int32_t MinUserQuizzesQuestionCount = 9;

  float default_bgm_volume = 0;
  float default_sfx_volume = 0;
  int32_t default_number_of_question = 0;
  int32_t default_end_score = 0;
  int32_t default_genre_id = 0;
  int32_t drawing_playback_speed = 0;
  int32_t quiz_limit_time = 0;  // seconds
  int32_t answer_time = 0;      // seconds per character
  std::vector<int32_t> number_of_questions;
  std::vector<int32_t> end_scores;
  std::vector<BQGenreData> genre_data;
  std::vector<BQUserQuizzes> user_quizzes;

  virtual ~BQMaster() = default;

  const BQGenreData* GetGenreData(int32_t id) const;
  const BQUserQuizzes* GetUserQuizzes(int32_t id) const;
  const std::vector<BQGenreData>& GetGenreDataAll() const { return genre_data; }
  // The title of a genre or user-made set; "No Genre" for an unknown id or type.
  std::string GetGenreTitle(int32_t id, Constants::GenreType genreType) const;

  // A record the rule setting can offer something from: both number tables hold entries.
  bool HasChoices() const { return !number_of_questions.empty() && !end_scores.empty(); }
  // The user-made sets that may be chosen, in master order.
  std::vector<BQUserQuizzes> OfferedUserQuizzes() const;
  // The question counts offered for a source: all of them for a genre, those not above the
  // set's size for a user-made set. Never empty while the master has counts: the smallest
  // count stays when nothing fits.
  std::vector<int32_t> OfferedNumberOfQuestions(Constants::GenreType genreType,
                                                int32_t genreID) const;
  // The winning scores not above the question count; the smallest stays when nothing fits.
  std::vector<int32_t> OfferedEndScores(int32_t numberOfQuestions) const;
};
KESTRONA_JSON_RECORD(BQMaster, default_bgm_volume, default_sfx_volume, default_number_of_question,
                     default_end_score, default_genre_id, drawing_playback_speed, quiz_limit_time,
                     answer_time, number_of_questions, end_scores, genre_data, user_quizzes)

// Fixed values for trying the screens without a server.
struct BQMasterDummy : BQMaster {
  BQMasterDummy();
};

}  // namespace buzzer_quiz
