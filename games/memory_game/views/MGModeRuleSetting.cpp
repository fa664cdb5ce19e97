/*
 * Steps through the allowed card counts and starts the game. What is stored is an index into the
 * list from Counts, not the count itself: the buttons go through Step, which clamps the index,
 * reports the resulting count and redraws. Start selects the default entry before the first
 * redraw.
 */
#include "games/memory_game/views/MGModeRuleSetting.h"

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "frame/data/MasterDataManager.h"

namespace memorygame {

std::vector<int32_t> MGModeRuleSetting::Counts() {
  auto* masters = common::MasterDataManager::Instance();
  return masters ? masters->NumberOfCards() : std::vector<int32_t>{0, 1, 2};
}

void MGModeRuleSetting::BindButtons() {
  engine::Ref<MGModeRuleSetting> self(this);
  if (_numberOfCardsButtonMinus)
    _minus = _numberOfCardsButtonMinus->onClick.Connect([self] {
      if (self) self->OnClickMinus(int(RuleType::NumberOfCards));
    });
  if (_numberOfCardsButtonPlus)
    _plus = _numberOfCardsButtonPlus->onClick.Connect([self] {
      if (self) self->OnClickPlus(int(RuleType::NumberOfCards));
    });
  if (_startButton)
    _start = _startButton->onClick.Connect([self] {
      if (self) self->OnClickStartInternal();
    });
}

void MGModeRuleSetting::Start() {
  auto* masters = common::MasterDataManager::Instance();
  int def = masters ? masters->DefaultNumberOfCards() : 0;
  std::vector<int32_t> counts = Counts();
  auto it = std::find(counts.begin(), counts.end(), def);
  // A default that isn't in the list selects the first entry. With counts 12, 20, 30 and a default
  // of 20 the index is 1.
  _numberOfCardsIndex = it == counts.end() ? 0 : static_cast<int>(it - counts.begin());
  UIUpdate();
}

int MGModeRuleSetting::NumberOfCards() const {
  std::vector<int32_t> counts = Counts();
  if (counts.empty()) return 0;
  // The list is fetched anew on each call, so the index is clamped again in case the list is now
  // shorter than when it was chosen.
  return counts[static_cast<size_t>(
      std::clamp<int>(_numberOfCardsIndex, 0, static_cast<int>(counts.size()) - 1))];
}

void MGModeRuleSetting::UIUpdate() {
  // An empty list makes this -1, and with the index at 0 both step buttons are then hidden.
  int last = static_cast<int>(Counts().size()) - 1;
  if (_numberOfCardsButtonMinus)
    _numberOfCardsButtonMinus->gameObject()->SetActive(_numberOfCardsIndex > 0);
  if (_numberOfCardsButtonPlus)
    _numberOfCardsButtonPlus->gameObject()->SetActive(_numberOfCardsIndex < last);
  if (_numberOfCardsText) _numberOfCardsText->SetText(std::to_string(NumberOfCards()));
}

void MGModeRuleSetting::Step(int ruleIndex, int delta) {
  if (ruleIndex == int(RuleType::NumberOfCards)) {
    // std::clamp needs an upper bound that is not below the lower one, so an empty list counts as
    // last = 0. With three counts and index 2, a plus press gives clamp(3, 0, 2) = 2.
    int last = std::max(static_cast<int>(Counts().size()) - 1, 0);
    _numberOfCardsIndex = std::clamp(_numberOfCardsIndex + delta, 0, last);
    // This is called even when the clamp left the index where it was, so a listener can get the
    // same count twice.
    if (OnValueChanged) OnValueChanged(RuleType::NumberOfCards, NumberOfCards());
  }
  UIUpdate();
}

void MGModeRuleSetting::OnClickMinus(int ruleIndex) { Step(ruleIndex, -1); }
void MGModeRuleSetting::OnClickPlus(int ruleIndex) { Step(ruleIndex, +1); }

void MGModeRuleSetting::OnClickStartInternal() {
  if (OnClickStart) OnClickStart();
}

void MGModeRuleSetting::SetStartInteractable(bool interactable) {
  if (_startButton) _startButton->SetInteractable(interactable);
}

}  // namespace memorygame
