/*
 * Moves a content rectangle under a view in answer to drags, wheel input, inertia and normalised
 * positions set from code. UpdateBounds measures both rectangles in the view's space, and
 * CalculateOffset reads those bounds to find the shift that makes the content cover the view
 * again, so they must be fresh before it runs. Drag handlers place the content directly, while
 * LateUpdate estimates velocity during a drag and springs or coasts after it. LateUpdate also
 * compares the outcome with its last snapshot to raise onValueChanged.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::ui {

namespace {

// Critically damped spring towards target (the engine's usual smooth damp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // The floor keeps 2 / smoothTime finite when elasticity is zero.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2 / smoothTime;
  float x = omega * dt;
  float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float originalTo = target;
  target = current - change;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // Once the step has passed the target, the value lands exactly on it with zero velocity, so the
  // spring does not swing to the other side.
  if ((originalTo - current > 0) == (out > originalTo)) {
    out = originalTo;
    velocity = dt > 0 ? (out - originalTo) / dt : 0;
  }
  return out;
}

float& At(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* v = viewport.Get()) return v;
  return rectTransform();
}

// Maps an overshoot to the visible stretch, keeping its sign. The curve flattens towards viewSize:
// in a view of 100, an overshoot of 100 gives (1 - 1 / 1.55) * 100, about 35.5, and 1000 gives
// about 84.6.
float ScrollRect::RubberDelta(float over, float viewSize) {
  if (viewSize <= 0) return 0;
  return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

// Content sizes may still await a layout pass, so callers run this ahead of UpdateBounds. Content
// without layout controllers skips the cost.
void ScrollRect::EnsureLayoutHasRebuilt() {
  RectTransform* c = content.Get();
  if (c && !c->parts().layoutControllers.empty()) LayoutRebuilder::ForceRebuildLayoutImmediate(c);
}

void ScrollRect::UpdateBounds() {
  RectTransform* view = viewRect();
  RectTransform* c = content.Get();
  if (!view) return;
  Rect vr = view->rect();
  _viewBounds = {{vr.xMin(), vr.yMin()}, {vr.xMax(), vr.yMax()}};
  if (!c) {
    _contentBounds = {};
    return;
  }
  // Content corners in the view's space.
  Vec3 corners[4];
  c->GetWorldCorners(corners);
  Mat4 toView = view->LocalToWorld().Inverse();
  Vec2 mn{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  Vec2 mx{-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()};
  for (const Vec3& w : corners) {
    Vec3 p = toView.MultiplyPoint(w);
    mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
    mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
  }
  // Content smaller than the view counts as view-sized, placed by its pivot.
  Vec2 size = mx - mn, centre = (mn + mx) / 2, viewSize = _viewBounds.size();
  Vec2 pivot = c->pivot();
  for (int a = 0; a < 2; ++a) {
    float excess = At(viewSize, a) - At(size, a);
    if (excess > 0) {
      // View 0..100, content 40..100, pivot 1: excess is 40, the centre moves from 70 to 50 and
      // the box becomes 0..100, so the edge at the pivot stays put. Without the widening,
      // CalculateOffset would find a gap in content that simply is small.
      At(centre, a) -= excess * (At(pivot, a) - 0.5f);
      At(size, a) = At(viewSize, a);
    }
  }
  _contentBounds = {centre - size / 2, centre + size / 2};
}

// Returns the correction that closes a gap between a content edge and the view edge after a trial
// move by delta. View 0..100 and content 0..300 moved by 20 give minOffset -20, so the content
// goes back 20. Zero on an axis means no gap beyond the rounding tolerance, or a disabled axis.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
  Vec2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  Vec2 mn = _contentBounds.min + delta, mx = _contentBounds.max + delta;
  if (horizontal) {
    float maxOffset = _viewBounds.max.x - mx.x, minOffset = _viewBounds.min.x - mn.x;
    if (minOffset < -0.001f)
      offset.x = minOffset;
    else if (maxOffset > 0.001f)
      offset.x = maxOffset;
  }
  if (vertical) {
    float maxOffset = _viewBounds.max.y - mx.y, minOffset = _viewBounds.min.y - mn.y;
    if (maxOffset > 0.001f)
      offset.y = maxOffset;
    else if (minOffset < -0.001f)
      offset.y = minOffset;
  }
  return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vec2 position) {
  RectTransform* c = content.Get();
  if (!c) return;
  Vec2 current = c->anchoredPosition();
  if (!horizontal) position.x = current.x;
  if (!vertical) position.y = current.y;
  if (position != current) {
    c->SetAnchoredPosition(position);
    UpdateBounds();
  }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
  if (e.button == PointerEventData::InputButton::Left) _velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  RectTransform* c = content.Get();
  if (e.button != PointerEventData::InputButton::Left || !IsActive() || !c || !viewRect()) return;
  UpdateBounds();
  // The cursor is kept in view space, which stays still while the content moves under it. OnDrag
  // measures from this start, so errors do not add up from event to event.
  _pointerStartLocalCursor = {};
  RectTransformUtility::ScreenPointToLocalPointInRectangle(
      *viewRect(), e.position, e.pressEventCamera(), _pointerStartLocalCursor);
  _contentStartPosition = c->anchoredPosition();
  _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  RectTransform* c = content.Get();
  if (!_dragging || e.button != PointerEventData::InputButton::Left || !IsActive() || !c) return;
  Vec2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*viewRect(), e.position,
                                                                e.pressEventCamera(), local))
    return;
  UpdateBounds();
  Vec2 position = _contentStartPosition + (local - _pointerStartLocalCursor);
  // Past an edge the content follows ever more slowly (elastic) or not at all (clamped).
  Vec2 offset = CalculateOffset(position - c->anchoredPosition());
  // The offset puts the content back on the edge; subtracting the rubber amount then lets part of
  // the overshoot through. In a view of 100, a pull 100 too far has offset -100 and ends about
  // 35.5 past the edge.
  position += offset;
  if (movementType == MovementType::Elastic) {
    if (offset.x != 0) position.x -= RubberDelta(offset.x, _viewBounds.size().x);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, _viewBounds.size().y);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
  if (e.button == PointerEventData::InputButton::Left) _dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
  RectTransform* c = content.Get();
  if (!IsActive() || !c) return;
  EnsureLayoutHasRebuilt();
  UpdateBounds();
  Vec2 delta = e.scrollDelta;
  delta.y *= -1;  // wheel up shows what lies above
  if (vertical && !horizontal) {
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (horizontal && !vertical) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  // Makes the spring in LateUpdate three times slower for this frame, since elastic scrolling may
  // leave the content past an edge.
  if (e.IsScrolling()) _scrolling = true;
  Vec2 position = c->anchoredPosition() + delta * scrollSensitivity;
  if (movementType == MovementType::Clamped)
    position += CalculateOffset(position - c->anchoredPosition());
  SetContentAnchoredPosition(position);
  UpdateBounds();
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.Get();
  if (!c) return;
  EnsureLayoutHasRebuilt();
  UpdateBounds();
  // Unscaled time keeps the content moving while game time is slowed or paused.
  float dt = static_cast<float>(world().time().unscaledDeltaTime);
  Vec2 offset = CalculateOffset({});
  if (dt > 0) {
    if (!_dragging && (offset != Vec2{} || _velocity != Vec2{})) {
      Vec2 position = c->anchoredPosition();
      for (int a = 0; a < 2; ++a) {
        if (movementType == MovementType::Elastic && At(offset, a) != 0) {
          float speed = At(_velocity, a);
          float smooth = elasticity * (_scrolling ? 3 : 1);
          At(position, a) =
              SmoothDamp(At(c->anchoredPosition(), a), At(c->anchoredPosition(), a) + At(offset, a),
                         speed, smooth, dt);
          if (std::fabs(speed) < 1) speed = 0;
          At(_velocity, a) = speed;
        } else if (inertia) {
          // Raising the rate to dt makes the decay independent of frame rate: at 0.135, a speed of
          // 1000 falls to 135 after one second, in one step or sixty. Speeds under 1 are cut to
          // zero so the motion ends.
          At(_velocity, a) *= std::pow(decelerationRate, dt);
          if (std::fabs(At(_velocity, a)) < 1) At(_velocity, a) = 0;
          At(position, a) += At(_velocity, a) * dt;
        } else {
          At(_velocity, a) = 0;
        }
      }
      if (movementType == MovementType::Clamped)
        position += CalculateOffset(position - c->anchoredPosition());
      SetContentAnchoredPosition(position);
    }
    if (_dragging && inertia) {
      // Needs the position from the previous pass, so it must run before the snapshot below. The
      // blend evens out jitter: at dt = 0.02 the new speed counts for a fifth.
      Vec2 v = (c->anchoredPosition() - _prevPosition) / dt;
      _velocity = Lerp(_velocity, v, std::min(1.0f, dt * 10));
    }
  }
  if (!_hasPrev || !(_viewBounds == _prevViewBounds) || !(_contentBounds == _prevContentBounds) ||
      c->anchoredPosition() != _prevPosition) {
    if (_hasPrev) onValueChanged.Invoke(normalizedPosition());
    UpdateBounds();  // listeners may have moved the content
    // Recording after the listeners ran means their own moves are not reported again next frame.
    _prevViewBounds = _viewBounds;
    _prevContentBounds = _contentBounds;
    _prevPosition = c->anchoredPosition();
    _hasPrev = true;
  }
  _scrolling = false;
}

// Gives the share of the hidden width that lies left of the view: for a view of 0..100 and content
// of -50..250 it is 50 / 200 = 0.25. With nothing hidden the division is skipped and the answer is
// 0 or 1. An elastic stretch can push the result outside 0..1.
float ScrollRect::horizontalNormalizedPosition() {
  UpdateBounds();
  float content = _contentBounds.size().x, view = _viewBounds.size().x;
  if (content <= view + 0.0001f) return _viewBounds.min.x > _contentBounds.min.x ? 1.0f : 0.0f;
  return (_viewBounds.min.x - _contentBounds.min.x) / (content - view);
}

float ScrollRect::verticalNormalizedPosition() {
  UpdateBounds();
  float content = _contentBounds.size().y, view = _viewBounds.size().y;
  if (content <= view + 0.0001f) return _viewBounds.min.y > _contentBounds.min.y ? 1.0f : 0.0f;
  return (_viewBounds.min.y - _contentBounds.min.y) / (content - view);
}

Vec2 ScrollRect::normalizedPosition() {
  return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
  SetNormalizedAxis(p.x, 0);
  SetNormalizedAxis(p.y, 1);
}

// Inverts the normalised reading: with 200 hidden and a value of 0.25, the content's minimum
// belongs 50 below the view's, and the anchored position shifts by the difference. The value is
// not clamped and the horizontal and vertical flags are not consulted. onValueChanged is left to
// LateUpdate.
void ScrollRect::SetNormalizedAxis(float value, int axis) {
  RectTransform* c = content.Get();
  if (!c) return;
  EnsureLayoutHasRebuilt();
  UpdateBounds();
  float hidden = At(_contentBounds.size(), axis) - At(_viewBounds.size(), axis);
  float contentMin = At(_viewBounds.min, axis) - value * hidden;
  Vec2 ap = c->anchoredPosition();
  float target = At(ap, axis) - At(_contentBounds.min, axis) + contentMin;
  if (std::fabs(At(ap, axis) - target) > 0.01f) {
    At(ap, axis) = target;
    c->SetAnchoredPosition(ap);
    // Leftover speed would carry the content away from the place just set.
    At(_velocity, axis) = 0;
    UpdateBounds();
  }
}

void ScrollRect::OnEnable() {
  UIBehaviour::OnEnable();
  // Changes are reported against the state at enabling.
  UpdateBounds();
  _prevViewBounds = _viewBounds;
  _prevContentBounds = _contentBounds;
  if (RectTransform* c = content.Get()) _prevPosition = c->anchoredPosition();
  _hasPrev = true;
}

// Forgetting the drag makes further OnDrag calls return until a new OnBeginDrag.
void ScrollRect::OnDisable() {
  _dragging = false;
  _scrolling = false;
  _velocity = {};
  UIBehaviour::OnDisable();
}

}  // namespace engine::ui
