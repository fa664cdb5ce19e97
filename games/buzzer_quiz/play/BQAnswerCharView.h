#pragma once
#include <functional>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "games/buzzer_quiz/data/BQGameData.h"

namespace engine {
class GameObject;
}

namespace buzzer_quiz {

class BQAnswerCharCell;

// The answer's slots, one per character of the solution, filled with the picks so far.
class BQAnswerCharView : public engine::Behaviour {
 public:
  using CellFactory = std::function<BQAnswerCharCell*(engine::GameObject* root)>;

  engine::Ref<engine::GameObject> _answerCharCellRoot;
  CellFactory _answerCharCell;

  void SetData(const BQGameData& gameData);
  void Create(const BQGameQuestionData& questionData);
  void UIUpdate(const BQGameData& gameData);

  std::vector<BQAnswerCharCell*> Cells() const;

 protected:
  void OnDestroy() override;

 private:
  bool _initialize = false;
};

}  // namespace buzzer_quiz
