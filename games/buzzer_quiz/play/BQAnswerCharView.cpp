/*
 * Builds a row of answer slots and fills it from the picks made so far. SetData creates the cells
 * on its first call, and every call then redraws all of them from the game data, so no pick is
 * remembered here. The cells are found again through the root's children.
 */
#include "games/buzzer_quiz/play/BQAnswerCharView.h"

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "games/buzzer_quiz/play/BQAnswerCharCell.h"

namespace buzzer_quiz {

void BQAnswerCharView::SetData(const BQGameData& gameData) {
  if (!_initialize) {
    _initialize = true;
    if (const BQGameQuestionData* question = gameData.CurrentQuestion()) Create(*question);
  }
  UIUpdate(gameData);
}

void BQAnswerCharView::Create(const BQGameQuestionData& questionData) {
  if (!_answerCharCellRoot || !_answerCharCell) return;
  for (int32_t i = 0; i < questionData.AnswerLength(); ++i)
    _answerCharCell(_answerCharCellRoot.Get());
}

std::vector<BQAnswerCharCell*> BQAnswerCharView::Cells() const {
  std::vector<BQAnswerCharCell*> cells;
  if (!_answerCharCellRoot) return cells;
  for (engine::GameObject* child : _answerCharCellRoot->Children())
    if (auto* cell = child->GetComponent<BQAnswerCharCell>()) cells.push_back(cell);
  return cells;
}

void BQAnswerCharView::UIUpdate(const BQGameData& gameData) {
  const std::vector<std::string> picked = gameData.AnswerChars();
  const size_t count = picked.size();
  std::vector<BQAnswerCharCell*> cells = Cells();
  for (size_t i = 0; i < cells.size(); ++i) {
    if (i < count) {
      // Only the newest pick can look wrong: with three picks and IncorrectAnswer, slot 2 gets the
      // error look, slots 0 and 1 stay active, and slots from 3 on are emptied.
      if (i + 1 == count && gameData.answer_status == Constants::AnswerStatus::IncorrectAnswer)
        cells[i]->SetErrorText(picked[i]);
      else
        cells[i]->SetActiveText(picked[i]);
    } else {
      cells[i]->SetDefaultText();
    }
  }
}

void BQAnswerCharView::OnDestroy() {
  if (!_answerCharCellRoot) return;
  for (engine::GameObject* child : _answerCharCellRoot->Children()) engine::Destroy(child);
}

}  // namespace buzzer_quiz
