#pragma once
#include <string>

namespace buzzer_quiz {

// Plays the buzzer quiz's sound effects by name at the default effect volume.
class BQAudioWrapper {
 public:
  static constexpr const char* QuizQuestion = "quiz_question";
  static constexpr const char* QuizAnswer = "quiz_answer";
  static constexpr const char* QuizInput = "quiz_input";
  static constexpr const char* QuizCorrect = "quiz_correct";
  static constexpr const char* QuizIncorrect = "quiz_incorrect";

  static void PlaySfx(const std::string& name);
};

}  // namespace buzzer_quiz
