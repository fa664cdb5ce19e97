#pragma once
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "games/buzzer_quiz/data/BQGameData.h"

namespace buzzer_quiz {

class BQPlayerBadge;

// The icon of the player who won the buzz, shown to everybody else.
class BQRightToAnswerView : public engine::Behaviour {
 public:
  engine::Ref<BQPlayerBadge> _playerIcon;

  void Show(const BQGameData& gameData);
  void Hide();
};

}  // namespace buzzer_quiz
