/*
 * Keeps a clamped value in step with a fill, a handle and pointer input. Presses and drags become
 * a fraction of the container's length, which SetNormalizedValue turns into a value for Set; Set
 * stores it, redraws through UpdateVisuals and then tells the listeners. Changes to the limits or
 * to rounding pass the current value through Set again, so it is fitted to the new rules.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::ui {

void Slider::SetFillRect(RectTransform* rect) {
  _fillRect = rect;
  _fillImage = rect ? rect->GetComponent<Image>() : nullptr;
  UpdateVisuals();
}
void Slider::SetHandleRect(RectTransform* rect) {
  _handleRect = rect;
  UpdateVisuals();
}
void Slider::SetDirection(Direction d) {
  _direction = d;
  UpdateVisuals();
}
void Slider::SetMinValue(float v) {
  _minValue = v;
  // Set returns early when the value survives the new limit, yet its fraction changes: 5 in 0..10
  // is 0.5, in -10..10 it is 0.75. Hence the separate redraw after it.
  Set(_value, true);
  UpdateVisuals();
}
void Slider::SetMaxValue(float v) {
  _maxValue = v;
  Set(_value, true);
  UpdateVisuals();
}
void Slider::SetWholeNumbers(bool v) {
  _wholeNumbers = v;
  Set(_value, true);
  UpdateVisuals();
}

float Slider::ClampValue(float v) const {
  // std::clamp needs lo <= hi, so a range with minValue above maxValue is put in order first.
  float lo = std::min(_minValue, _maxValue), hi = std::max(_minValue, _maxValue);
  v = std::clamp(v, lo, hi);
  if (_wholeNumbers) v = std::round(v);
  return v;
}

float Slider::value() const { return ClampValue(_value); }

float Slider::normalizedValue() const {
  // An empty range would divide by zero. A reversed one works: from 10 down to 0, value 8 gives -2
  // / -10 = 0.2.
  if (std::fabs(_maxValue - _minValue) < 1e-6f) return 0;
  return Clamp01((value() - _minValue) / (_maxValue - _minValue));
}

void Slider::Set(float v, bool notify) {
  float nv = ClampValue(v);
  // Ending here on an equal value stops a listener that sets the same value again from recursing.
  if (nv == _value) return;
  _value = nv;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(nv);
}

void Slider::UpdateVisuals() {
  float nv = normalizedValue();
  int a = axis();
  if (RectTransform* fill = _fillRect.Get()) {
    Vec2 amin{0, 0}, amax{1, 1};
    // A filled image keeps full anchors and shows the value by its amount. Otherwise the anchors
    // span the value: 0.25 gives 0..0.25, or 0.75..1 when reversed.
    if (Image* img = _fillImage.Get(); img && img->type() == Image::Type::Filled) {
      img->SetFillAmount(nv);
    } else if (reverseValue()) {
      (a == 0 ? amin.x : amin.y) = 1 - nv;
    } else {
      (a == 0 ? amax.x : amax.y) = nv;
    }
    fill->SetAnchors(amin, amax);
  }
  if (RectTransform* handle = _handleRect.Get()) {
    Vec2 amin{0, 0}, amax{1, 1};
    float p = reverseValue() ? 1 - nv : nv;
    (a == 0 ? amin.x : amin.y) = p;
    (a == 0 ? amax.x : amax.y) = p;
    handle->SetAnchors(amin, amax);
  }
}

bool Slider::MayDrag(const PointerEventData& e) const {
  return IsActive() && IsInteractable() && e.button == PointerEventData::InputButton::Left;
}

void Slider::UpdateDrag(PointerEventData& e) {
  RectTransform* container = nullptr;
  if (RectTransform* h = _handleRect.Get()) container = h->parentRect();
  if (!container)
    if (RectTransform* f = _fillRect.Get()) container = f->parentRect();
  if (!container) return;
  Rect r = container->rect();
  int a = axis();
  float size = a == 0 ? r.width : r.height;
  if (size <= 0) return;
  Vec2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*container, e.position,
                                                                e.pressEventCamera(), local))
    return;
  // Measures from the container's lower corner: with r.x = -100, width 200, local.x = 50 and a
  // grab offset of 10, the fraction is 140 / 200 = 0.7, or 0.3 when reversed.
  local = local - Vec2{r.x, r.y} - _offset;
  float v = Clamp01((a == 0 ? local.x : local.y) / size);
  SetNormalizedValue(reverseValue() ? 1 - v : v);
}

void Slider::OnPointerDown(PointerEventData& e) {
  if (!MayDrag(e)) return;
  Selectable::OnPointerDown(e);
  // UpdateDrag subtracts the offset, so one left from an earlier grab would shift a press beside
  // the handle.
  _offset = {};
  RectTransform* h = _handleRect.Get();
  // Pressing the handle keeps the grab point under the finger instead of jumping.
  if (h &&
      RectTransformUtility::RectangleContainsScreenPoint(*h, e.position, e.enterEventCamera())) {
    Vec2 local;
    if (RectTransformUtility::ScreenPointToLocalPointInRectangle(*h, e.position,
                                                                 e.pressEventCamera(), local))
      _offset = local;
  } else {
    UpdateDrag(e);
  }
}

void Slider::OnDrag(PointerEventData& e) {
  if (MayDrag(e)) UpdateDrag(e);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Slider::OnEnable() {
  Selectable::OnEnable();
  // Written directly rather than through Set, so this clamping raises no onValueChanged.
  _value = ClampValue(_value);
  UpdateVisuals();
}

}  // namespace engine::ui
