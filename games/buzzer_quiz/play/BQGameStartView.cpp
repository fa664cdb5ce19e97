/*
 * Writes the intro card's five labels from the game record and the master data, then plays the
 * question sound.
 */
#include "games/buzzer_quiz/play/BQGameStartView.h"

#include "engine/ui/Text.h"
#include "games/buzzer_quiz/data/BQMasterManager.h"
#include "games/buzzer_quiz/play/BQAudioWrapper.h"
#include "games/buzzer_quiz/play/BQPlayText.h"

namespace buzzer_quiz {

void BQGameStartView::Init(const BQGameData& gameData) {
  // Stays null when no manager is running or it returns no master data; the card then shows 0 as
  // the answer time and NoGenre as the genre.
  const BQMaster* master = nullptr;
  if (BQMasterManager* manager = BQMasterManager::Instance()) master = manager->MasterData();
  // A label that is not set is skipped, so a card without one of them still fills the rest.
  auto set = [](engine::Ref<engine::ui::Text>& label, const std::string& text) {
    if (label) label->SetText(text);
  };
  set(_questionsText,
      BQPlayText::Format("buzzerquiz_gameStartText_1", {std::to_string(gameData.quiz_progress)}));
  set(_endScoreText,
      BQPlayText::Format("buzzerquiz_gameStartText_2", {std::to_string(gameData.end_score)}));
  set(_numberOfQuestionsText, BQPlayText::Format("buzzerquiz_gameStartInfoText_1",
                                                 {std::to_string(gameData.number_of_questions)}));
  set(_answerTimeText, BQPlayText::Format("buzzerquiz_gameStartInfoText_2",
                                          {std::to_string(master ? master->answer_time : 0)}));
  set(_genreText, master ? master->GetGenreTitle(gameData.genre_id, gameData.genre_type)
                         : std::string(BQMaster::NoGenre));
  BQAudioWrapper::PlaySfx(BQAudioWrapper::QuizQuestion);
}

}  // namespace buzzer_quiz
