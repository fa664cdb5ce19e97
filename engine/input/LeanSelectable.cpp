/*
 * Lets one pointer at a time hold a UI object. The press stores the pointer's id and two start
 * points, drags with that id move the object, and release or disabling ends the hold.
 */
#include "engine/input/LeanSelectable.h"

#include "engine/GameObject.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

bool LeanSelectable::LocalPoint(const ui::PointerEventData& eventData, Vec2& out) const {
  GameObject* parent = gameObject()->Parent();
  auto* rect = parent ? parent->GetComponent<ui::RectTransform>() : nullptr;
  return rect && ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(
                     *rect, eventData.position, eventData.pressEventCamera(), out);
}

void LeanSelectable::OnPointerDown(ui::PointerEventData& eventData) {
  if (!IsActiveAndEnabled() || _selected) return;
  auto* self = GetComponent<ui::RectTransform>();
  if (self && LocalPoint(eventData, _pressLocal)) _startAnchored = self->anchoredPosition();
  _selected = true;
  _pointerId = eventData.pointerId;
  _onSelect.Invoke();
}

void LeanSelectable::OnDrag(ui::PointerEventData& eventData) {
  if (!_selected || eventData.pointerId != _pointerId || !DragMoves) return;
  auto* self = GetComponent<ui::RectTransform>();
  Vec2 local;
  if (!self || !LocalPoint(eventData, local)) return;
  // Offsets count from the press, not the previous drag, so rounding does not build up: pressed at
  // x 10 with the object at 50, a pointer at 25 puts it at 65.
  self->SetAnchoredPosition(_startAnchored + (local - _pressLocal));
}

void LeanSelectable::OnPointerUp(ui::PointerEventData& eventData) {
  if (!_selected || eventData.pointerId != _pointerId) return;
  // Cleared before the event, so a handler that disables this component does not raise select-up
  // twice.
  _selected = false;
  _onSelectUp.Invoke();
}

void LeanSelectable::OnDisable() {
  if (!_selected) return;
  _selected = false;
  _onSelectUp.Invoke();
}

}  // namespace engine
