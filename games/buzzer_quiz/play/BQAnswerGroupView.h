/*
 * Declares the candidate grid, which the owner sets up with a root, a cell factory and a tap
 * handler before handing it game data.
 */
#pragma once
#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "games/buzzer_quiz/data/BQGameData.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class GridLayoutGroup;
}

namespace buzzer_quiz {

class BQAnswerGroupCell;

// The grid of candidate characters; a tap reports the candidate's index in answer_group.
class BQAnswerGroupView : public engine::Behaviour {
 public:
  // Column counts for answers that start with a digit and for all others.
  static constexpr int NumberColumns = 5;
  static constexpr int DefaultColumns = 6;
  using CellFactory = std::function<BQAnswerGroupCell*(engine::GameObject* root)>;

  engine::Ref<engine::GameObject> _answerGroupCellRoot;
  CellFactory _answerGroupCell;
  engine::Ref<engine::ui::GridLayoutGroup> _gridLayoutGroup;
  // Copied into each cell by Create, so it must be set before the first SetData; a later change
  // does not reach existing cells.
  std::function<void(int)> _onClickListener;

  void SetData(const BQGameData& gameData);
  void Create(const BQGameQuestionData& questionData);
  void UIUpdate(const BQGameData& gameData);
  void ShowAnswerGroup();
  void HideAnswerGroup();
  void DestroyCells();

  std::vector<BQAnswerGroupCell*> Cells() const;

 private:
  // Set by the first SetData, so later calls only refresh.
  bool _initialize = false;
};

}  // namespace buzzer_quiz
