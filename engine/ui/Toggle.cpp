/*
 * Holds an on/off value and keeps it in agreement with an optional group. Clicks and both setters
 * end in Set, which stores the value, lets the group react, then plays the fade and raises the
 * event.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/ToggleGroup.h"

namespace engine::ui {

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = _group.Get()) old->UnregisterToggle(this);
  _group = group;
  // An inactive toggle is left out here; OnEnable registers it.
  if (group && IsActive()) {
    group->RegisterToggle(this);
    if (_isOn) group->NotifyToggleOn(this);
  }
}

void Toggle::Set(bool on, bool notify) {
  bool before = _isOn;
  // Stored before the group is asked, because AnyTogglesOn reads it. Switching off the sole lit
  // toggle finds none on, so the value returns to true and no event is raised.
  _isOn = on;
  ToggleGroup* g = _group.Get();
  if (g && g->IsActive() && IsActive()) {
    // Without switch-off the last toggle on stays on.
    if (_isOn || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
      _isOn = true;
      g->NotifyToggleOn(this, notify);
    }
  }
  PlayEffect(toggleTransition == ToggleTransition::None);
  if (notify && _isOn != before) onValueChanged.Invoke(_isOn);
}

void Toggle::PlayEffect(bool instant) {
  if (Graphic* g = graphic.Get())
    g->CrossFadeAlpha(_isOn ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

void Toggle::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left || !IsActive() || !IsInteractable()) return;
  SetIsOn(!_isOn);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* g = _group.Get()) g->RegisterToggle(this);
  PlayEffect(true);
}

void Toggle::OnDisable() {
  if (ToggleGroup* g = _group.Get()) g->UnregisterToggle(this);
  Selectable::OnDisable();
}

void Toggle::Start() { PlayEffect(true); }

}  // namespace engine::ui
