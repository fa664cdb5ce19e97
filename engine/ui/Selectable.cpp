/*
 * Tracks pointer, selection and interactable state for a widget and tints its target graphic to
 * match. Event handlers set flags and then call EvaluateAndTransition, which derives one state
 * from them and hands it to DoStateTransition when it differs from the last one. LateUpdate runs
 * the same check, so evaluating an unchanged state has to stay cheap and must not restart the
 * fade.
 */
#include "engine/ui/Selectable.h"

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"

namespace engine::ui {

void Selectable::Awake() {
  UIBehaviour::Awake();
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::SetInteractable(bool v) {
  if (v == _interactable) return;
  _interactable = v;
  // A widget that stops being interactable must not keep the event system's selection.
  if (!v && EventSystem::Of(world()).currentSelectedGameObject() == gameObject())
    EventSystem::Of(world()).SetSelectedGameObject(nullptr);
  EvaluateAndTransition(false);
}

bool Selectable::IsInteractable() const {
  return _interactable && CanvasGroup::AllowsInteraction(gameObject());
}

// Order decides when several flags hold: a selected widget under the pointer reports Selected, not
// Highlighted. Sliding off with the button held leaves Pressed, and sliding back restores it.
Selectable::SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (_pointerDown && _pointerInside) return SelectionState::Pressed;
  if (_hasSelection) return SelectionState::Selected;
  if (_pointerInside) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::EvaluateAndTransition(bool instant) {
  if (!IsActive()) return;
  SelectionState s = currentSelectionState();
  // _transitioned is false after enabling, so the first state is applied even if it equals
  // _lastState.
  if (_transitioned && s == _lastState && !instant) return;
  _lastState = s;
  _transitioned = true;
  DoStateTransition(s, instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
  if (transition != Transition::ColorTint) return;
  Graphic* g = targetGraphic.Get();
  if (!g) return;
  Color c = colors.normalColor;
  switch (state) {
    case SelectionState::Normal:
      break;
    case SelectionState::Highlighted:
      c = colors.highlightedColor;
      break;
    case SelectionState::Pressed:
      c = colors.pressedColor;
      break;
    case SelectionState::Selected:
      c = colors.selectedColor;
      break;
    case SelectionState::Disabled:
      c = colors.disabledColor;
      break;
  }
  float m = colors.colorMultiplier;
  // The multiplier scales alpha too: the default disabled alpha of 0.5 with a multiplier of 2
  // becomes 1.
  g->CrossFadeColor({c.r * m, c.g * m, c.b * m, c.a * m}, instant ? 0 : colors.fadeDuration, true,
                    true);
}

void Selectable::Select() {
  if (!IsActive() || !IsInteractable()) return;
  EventSystem::Of(world()).SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerDown(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  if (IsInteractable()) EventSystem::Of(world()).SetSelectedGameObject(gameObject(), &e);
  // Set even when the widget is not interactable: it stays Disabled for now, but shows Pressed if
  // interaction is allowed while the pointer is still held on it.
  _pointerDown = true;
  EvaluateAndTransition(false);
}

void Selectable::OnPointerUp(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  _pointerDown = false;
  EvaluateAndTransition(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
  _pointerInside = true;
  EvaluateAndTransition(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
  _pointerInside = false;
  EvaluateAndTransition(false);
}

void Selectable::OnSelect(PointerEventData*) {
  _hasSelection = true;
  EvaluateAndTransition(false);
}

void Selectable::OnDeselect(PointerEventData*) {
  _hasSelection = false;
  EvaluateAndTransition(false);
}

void Selectable::OnEnable() {
  UIBehaviour::OnEnable();
  _transitioned = false;
  EvaluateAndTransition(true);
}

void Selectable::OnDisable() {
  // Cleared here so a release or exit missed while disabled cannot leave a stale pressed state.
  _pointerDown = _pointerInside = _hasSelection = false;
  if (Graphic* g = targetGraphic.Get(); g && transition == Transition::ColorTint)
    g->SetRendererColor(Color::White());
  UIBehaviour::OnDisable();
}

void Selectable::LateUpdate() { EvaluateAndTransition(false); }

}  // namespace engine::ui
