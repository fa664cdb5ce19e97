#pragma once
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "games/buzzer_quiz/data/BQGameData.h"

namespace engine::ui {
class Text;
}

namespace buzzer_quiz {

// The intro card of every question: its number, the winning score, the number of questions,
// the answer time and the genre.
class BQGameStartView : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Text> _questionsText;
  engine::Ref<engine::ui::Text> _endScoreText;
  engine::Ref<engine::ui::Text> _numberOfQuestionsText;
  engine::Ref<engine::ui::Text> _answerTimeText;
  engine::Ref<engine::ui::Text> _genreText;

  void Init(const BQGameData& gameData);
};

}  // namespace buzzer_quiz
