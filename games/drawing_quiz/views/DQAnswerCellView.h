#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "games/drawing_quiz/data/DQGameData.h"
#include "games/drawing_quiz/views/DQPlayerIcon.h"

namespace drawing_quiz {

// One character of an answer.
class DQAnswerCharacterCellView : public engine::Behaviour {
 public:
  void Show() { gameObject()->SetActive(true); }
  void Hide() { gameObject()->SetActive(false); }
  void SetCharacter(const std::string& text);

  engine::Ref<engine::ui::Text> _answerText;
};

// One answerer: the icon with the verdict's mark and the answer character by character.
class DQAnswerCellView : public engine::Behaviour {
 public:
  // Code points of the longest theme.
  static constexpr int CharacterCells = 12;

  void Show(int32_t userID, const DQGamePlayerAnswerData* answer, bool isLeft);
  void UpdatePlayerIcon(int32_t userID, const DQGamePlayerAnswerData* answer);
  void UpdateAnswerChara(const DQGamePlayerAnswerData* answer);
  void SetPlayerIconDisconnect(bool flag);
  void Hide() { gameObject()->SetActive(false); }
  int32_t UserID() const { return _playerIcon ? _playerIcon->UserID() : 0; }
  DQPlayerIcon* PlayerIcon() const { return _playerIcon.Get(); }
  // The characters shown, joined.
  std::string ShownText() const;

  // A row 1000 x 130: the icon at the left, the character cells after it.
  static engine::GameObject* Build(engine::GameObject* parent);

  engine::Ref<DQPlayerIcon> _playerIcon;
  std::vector<engine::Ref<DQAnswerCharacterCellView>> _answerCharacterCell;
};

// The drawer's and observers' panel: every answerer's answer as it is typed and judged.
class DQQuestionerView : public engine::Behaviour {
 public:
  static constexpr const char* TemplateName = "DQQuestionerView";
  // One per answerer of eight players.
  static constexpr int CellCount = 7;

  void Show(const DQGameData& record, const std::vector<DQGamePlayerAnswerData>& answers);
  const std::vector<engine::Ref<DQAnswerCellView>>& Cells() const { return _answerCellViews; }

  static engine::GameObject* Build(engine::GameObject* parent);
  // CellCount cells in a column under `root`, from the top.
  static std::vector<engine::Ref<DQAnswerCellView>> BuildCells(engine::GameObject* root);

  engine::Ref<engine::GameObject> _answerCellViewRoot;
  std::vector<engine::Ref<DQAnswerCellView>> _answerCellViews;
};

// Fills `cells` from the top with every player but the drawer, in play order.
void ShowAnswerCells(const std::vector<engine::Ref<DQAnswerCellView>>& cells,
                     const DQGameData& record, const std::vector<DQGamePlayerAnswerData>& answers);

}  // namespace drawing_quiz
