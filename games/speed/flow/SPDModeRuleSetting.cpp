/*
 * Shows a list of pile counts as a row of toggles and reports the chosen one when start is
 * pressed. Init numbers and places the toggles, and Chosen and Offered read the state back from
 * them, so no second copy of the choice has to be kept in step. A press does nothing until
 * BindStart has connected the button and OnClickStart has been set.
 */
#include "games/speed/flow/SPDModeRuleSetting.h"

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace speed {

void SPDFieldCardSelectToggle::Init(int32_t num, bool isOn) {
  _num = num;
  if (_text) _text->SetText(std::to_string(num));
  // Set without notifying, so that preparing the panel does not look like a choice by the user.
  if (_toggle) _toggle->SetIsOnWithoutNotify(isOn);
}

void SPDModeRuleSetting::Init(const std::vector<int32_t>& table) {
  // Toggles past the end of the table are hidden, and counts past the last toggle are not offered.
  for (size_t i = 0; i < _fieldCardSelectToggle.size(); ++i) {
    SPDFieldCardSelectToggle* toggle = _fieldCardSelectToggle[i].Get();
    if (!toggle) continue;
    bool shown = i < table.size();
    toggle->gameObject()->SetActive(shown);
    if (shown) toggle->Init(table[i], i == 0);
  }
  // The shown choices sit centred in the row.
  size_t shown = std::min(table.size(), _fieldCardSelectToggle.size());
  // Offsets are taken from the middle of the row: three choices sit at -270, 0 and 270, two at
  // -135 and 135. With none shown the loop does not run, so shown - 1 is never taken at zero.
  for (size_t i = 0; i < shown; ++i)
    if (auto* rect = _fieldCardSelectToggle[i]->GetComponent<engine::ui::RectTransform>())
      rect->SetAnchoredPosition(
          {ChoiceSpacing * (static_cast<float>(i) - static_cast<float>(shown - 1) / 2), 0});
}

void SPDModeRuleSetting::BindStart() {
  if (!_startButton) return;
  engine::Ref<SPDModeRuleSetting> self(this);
  _start = _startButton->onClick.Connect([self] {
    if (self) self->OnClickStartInternal();
  });
}

int32_t SPDModeRuleSetting::Chosen() const {
  // A hidden toggle keeps its old number and may still be on, so only active ones count.
  for (const auto& toggle : _fieldCardSelectToggle)
    if (toggle && toggle->gameObject()->ActiveSelf() && toggle->IsOn()) return toggle->Num();
  return 0;
}

std::vector<int32_t> SPDModeRuleSetting::Offered() const {
  std::vector<int32_t> offered;
  for (const auto& toggle : _fieldCardSelectToggle)
    if (toggle && toggle->gameObject()->ActiveSelf()) offered.push_back(toggle->Num());
  return offered;
}

void SPDModeRuleSetting::OnClickStartInternal() {
  int32_t chosen = Chosen();
  if (OnClickStart && chosen != 0) OnClickStart(chosen);
}

}  // namespace speed
