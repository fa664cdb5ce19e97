/*
 * Lays out the candidate characters of a question as a grid of cells and strikes out the excluded
 * ones. The first SetData creates the cells; every call then rewrites their text and state from
 * the game data. A cell's position among the root's children is its candidate index, which links
 * the drawing, the exclusion check and the reported tap.
 */
#include "games/buzzer_quiz/play/BQAnswerGroupView.h"

#include "engine/GameObject.h"
#include "engine/text/Utf8.h"
#include "engine/ui/GridLayoutGroup.h"
#include "frame/util/Util.h"
#include "games/buzzer_quiz/play/BQAnswerGroupCell.h"

namespace buzzer_quiz {

void BQAnswerGroupView::SetData(const BQGameData& gameData) {
  if (!_initialize) {
    _initialize = true;
    if (const BQGameQuestionData* question = gameData.CurrentQuestion()) Create(*question);
  }
  UIUpdate(gameData);
}

void BQAnswerGroupView::Create(const BQGameQuestionData& questionData) {
  // Decoded first so that front() is a whole character, not one byte of a UTF-8 sequence. That
  // character alone picks the layout: an answer starting with a digit gets 5 columns, any other or
  // an empty one gets 6.
  const std::u32string answer = engine::text::DecodeUtf8(questionData.answer_text);
  const bool numeric = !answer.empty() && common::Util::GetCharacterType(answer.front()) ==
                                              common::Constants::CharacterType::Numbers;
  if (_gridLayoutGroup) {
    _gridLayoutGroup->constraint = engine::ui::GridLayoutGroup::Constraint::FixedColumnCount;
    _gridLayoutGroup->constraintCount = numeric ? NumberColumns : DefaultColumns;
  }
  if (!_answerGroupCellRoot || !_answerGroupCell) return;
  for (int32_t i = 0; i < questionData.CandidateCount(); ++i) {
    BQAnswerGroupCell* cell = _answerGroupCell(_answerGroupCellRoot.Get());
    // Each cell keeps the handler it was created with.
    if (cell) cell->_onClickListener = _onClickListener;
  }
}

std::vector<BQAnswerGroupCell*> BQAnswerGroupView::Cells() const {
  std::vector<BQAnswerGroupCell*> cells;
  if (!_answerGroupCellRoot) return cells;
  for (engine::GameObject* child : _answerGroupCellRoot->Children())
    if (auto* cell = child->GetComponent<BQAnswerGroupCell>()) cells.push_back(cell);
  return cells;
}

void BQAnswerGroupView::UIUpdate(const BQGameData& gameData) {
  const BQGameQuestionData* question = gameData.CurrentQuestion();
  std::vector<BQAnswerGroupCell*> cells = Cells();
  // Indices count cells found, so with children 0, 1 and 2 and index 1 excluded, the middle cell
  // is struck out and the others stay tappable.
  for (size_t i = 0; i < cells.size(); ++i) {
    const int index = static_cast<int>(i);
    // Without a question, or without a candidate at this index, the cell shows an empty text.
    cells[i]->SetData(index, question ? question->CandidateAt(index).value_or("") : "");
    if (gameData.IsExcluded(index))
      cells[i]->SetInActive();
    else
      cells[i]->SetActive();
  }
}

void BQAnswerGroupView::ShowAnswerGroup() {
  if (_answerGroupCellRoot) _answerGroupCellRoot->SetActive(true);
}

void BQAnswerGroupView::HideAnswerGroup() {
  if (_answerGroupCellRoot) _answerGroupCellRoot->SetActive(false);
}

void BQAnswerGroupView::DestroyCells() {
  if (!_answerGroupCellRoot) return;
  for (engine::GameObject* child : _answerGroupCellRoot->Children()) engine::Destroy(child);
}

}  // namespace buzzer_quiz
