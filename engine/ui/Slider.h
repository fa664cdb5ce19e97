/*
 * Holds a slider's value, its limits and the rectangles that show it. SetValue and
 * SetValueWithoutNotify both end in Set and differ in whether onValueChanged is raised, while
 * SetNormalizedValue goes by way of SetValue and so notifies. The direction is split by axis and
 * reverseValue into a coordinate and a sense, which lets drawing and dragging handle the four
 * directions with shared code.
 */
#pragma once
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class RectTransform;
class Image;

// A value between minValue and maxValue shown by a fill rectangle (or a filled image's
// amount) and a handle, set by pressing or dragging along the slider.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
  Event<float> onValueChanged;

  RectTransform* fillRect() const { return _fillRect.Get(); }
  void SetFillRect(RectTransform* rect);
  RectTransform* handleRect() const { return _handleRect.Get(); }
  void SetHandleRect(RectTransform* rect);
  Direction direction() const { return _direction; }
  void SetDirection(Direction d);
  float minValue() const { return _minValue; }
  void SetMinValue(float v);
  float maxValue() const { return _maxValue; }
  void SetMaxValue(float v);
  bool wholeNumbers() const { return _wholeNumbers; }
  void SetWholeNumbers(bool v);
  float value() const;
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float normalizedValue() const;
  // A fraction of 0.25 over 10..20 becomes 12.5, before any whole-number rounding in Set.
  void SetNormalizedValue(float v) { SetValue(Lerp(_minValue, _maxValue, v)); }

  void OnPointerDown(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override;

 protected:
  void OnEnable() override;

 private:
  void Set(float v, bool notify);
  float ClampValue(float v) const;
  void UpdateVisuals();
  void UpdateDrag(PointerEventData& eventData);
  bool MayDrag(const PointerEventData& eventData) const;
  int axis() const {
    return _direction == Direction::LeftToRight || _direction == Direction::RightToLeft ? 0 : 1;
  }
  bool reverseValue() const {
    return _direction == Direction::RightToLeft || _direction == Direction::TopToBottom;
  }

  Ref<RectTransform> _fillRect, _handleRect;
  // Looked up once in SetFillRect; when it is empty, UpdateVisuals shows the value by the fill's
  // anchors instead.
  Ref<Image> _fillImage;
  Direction _direction = Direction::LeftToRight;
  float _minValue = 0, _maxValue = 1;
  bool _wholeNumbers = false;
  float _value = 0;
  // Grab point in the handle's local space, kept from the press through the drag; zero when the
  // press missed the handle.
  Vec2 _offset;
};

}  // namespace engine::ui
