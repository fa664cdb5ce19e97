/*
 * Tracks the registered toggles and switches the others off when one comes on. It does so through
 * their public setters, so Toggle::Set calls back into AnyTogglesOn while a change is under way.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine::ui {

void ToggleGroup::RegisterToggle(Toggle* toggle) {
  if (!toggle) return;
  for (auto& t : _toggles)
    if (t.Get() == toggle) return;
  _toggles.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
  // Also drops references whose toggle is gone.
  std::erase_if(_toggles, [toggle](const Ref<Toggle>& t) { return !t || t.Get() == toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
  // Walks a copy, since a callback may register or unregister toggles.
  auto toggles = _toggles;
  for (auto& ref : toggles) {
    Toggle* t = ref.Get();
    if (!t || t == toggle) continue;
    if (sendCallback)
      t->SetIsOn(false);
    else
      t->SetIsOnWithoutNotify(false);
  }
}

bool ToggleGroup::AnyTogglesOn() const {
  for (auto& t : _toggles)
    if (t && t->isOn()) return true;
  return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (auto& t : _toggles)
    if (t && t->isOn()) out.push_back(t.Get());
  return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
  auto on = ActiveToggles();
  return on.empty() ? nullptr : on.front();
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  bool old = allowSwitchOff;
  // Without this, Toggle::Set would turn the last lit toggle back on.
  allowSwitchOff = true;
  auto toggles = _toggles;
  for (auto& ref : toggles)
    if (Toggle* t = ref.Get()) {
      if (sendCallback)
        t->SetIsOn(false);
      else
        t->SetIsOnWithoutNotify(false);
    }
  allowSwitchOff = old;
}

void ToggleGroup::EnsureValidState() {
  std::erase_if(_toggles, [](const Ref<Toggle>& t) { return !t; });
  if (!allowSwitchOff && !AnyTogglesOn() && !_toggles.empty()) {
    _toggles.front()->SetIsOn(true);
    NotifyToggleOn(_toggles.front().Get());
  }
  auto on = ActiveToggles();
  // Registration order decides which of several lit toggles stays on.
  if (on.size() > 1) NotifyToggleOn(on.front());
}

void ToggleGroup::OnEnable() {
  UIBehaviour::OnEnable();
  // Before Start the check is skipped, and Start makes it first.
  if (_started) EnsureValidState();
}

void ToggleGroup::Start() {
  _started = true;
  EnsureValidState();
}

}  // namespace engine::ui
