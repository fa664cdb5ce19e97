#pragma once
#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "games/memory_game/data/Constants.h"

namespace memorygame {

// The owner's card-count stepper over the master's counts, and the start button.
class MGModeRuleSetting : public engine::Behaviour {
 public:
  using RuleType = Constants::RuleType;

  engine::Ref<engine::ui::Text> _numberOfCardsText;
  engine::Ref<engine::ui::Button> _numberOfCardsButtonMinus;
  engine::Ref<engine::ui::Button> _numberOfCardsButtonPlus;
  engine::Ref<engine::ui::Button> _startButton;
  std::function<void(RuleType, int)> OnValueChanged;
  std::function<void()> OnClickStart;

  // Binds the buttons; the scene builder calls it once the parts are set.
  void BindButtons();
  void UIUpdate();
  void OnClickMinus(int ruleIndex);
  void OnClickPlus(int ruleIndex);
  void OnClickStartInternal();
  // The start button takes presses again (a create that failed).
  void SetStartInteractable(bool interactable);

  int NumberOfCardsIndex() const { return _numberOfCardsIndex; }
  int NumberOfCards() const;

 protected:
  // The first time it shows: the master's default count is chosen.
  void Start() override;

 private:
  void Step(int ruleIndex, int delta);
  static std::vector<int32_t> Counts();

  int _numberOfCardsIndex = 0;
  engine::Connection _minus, _plus, _start;
};

}  // namespace memorygame
