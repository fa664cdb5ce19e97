#pragma once
#include <cstdint>

namespace buzzer_quiz {

// The buzzer quiz's constants and enums; on the wire every enum is its integer value.
class Constants {
 public:
  // Points of one correct answer. The server keeps the scores; the client uses this only to
  // predict who can win with one or two more correct answers.
  static constexpr int32_t CORRECT_ANSWER_POINT = 2;

  // The push channels of the game.
  enum class NetworkDataType : int32_t {
    None = 0,
    Ready = 1,
    Create = 2,
    Next = 3,
    PressBuzzer = 4,
    Answer = 5,
    Result = 6,
    AnswerTimeUp = 7,
    BuzzerTimeUp = 8,
    RequestGameData = 9,
    UsersUpdated = 10,
    Restart = 11,
  };

  enum class AnswerStatus : int32_t {
    None = 0,             // nobody is answering
    Answering = 1,        // a player holds the right to answer; the answer is still open
    CorrectAnswer = 2,    // the answer is complete and right
    IncorrectAnswer = 3,  // the last picked character was wrong
  };

  enum class ToastIDType : int32_t {
    LastQuestion = 1,
    ClearAt1Question = 2,
    ClearAt2Question = 3,
    FirstPlaceChanged = 4,
    FirstPlace = 5,
  };

  enum class GenreType : int32_t {
    None = 0,
    Default = 1,      // a genre of the master's genre_data
    UserQuizzes = 2,  // a user-made set of the master's user_quizzes
  };
};

}  // namespace buzzer_quiz
