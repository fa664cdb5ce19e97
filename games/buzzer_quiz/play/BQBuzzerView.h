#pragma once
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "games/buzzer_quiz/data/BQGameData.h"

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

namespace buzzer_quiz {

// The buzzer with its three looks: default (may buzz), active (won the buzz) and disabled (may
// not buzz any more in this question).
class BQBuzzerView : public engine::Behaviour {
 public:
  enum class Look { Default, Active, Disable };

  engine::Ref<engine::ui::Button> _buzzerButton;
  engine::Ref<engine::ui::Image> _buzzerButtonActive;
  engine::Ref<engine::ui::Image> _buzzerDisable;

  void Show(const BQGameData& gameData);
  void ShowDefaultButton();
  void ShowActiveButton();
  void ShowDisableButton();
  void Hide();

  Look CurrentLook() const;
  bool IsInteractable() const;

 private:
  void ShowLook(bool button, bool active, bool disable);
};

}  // namespace buzzer_quiz
