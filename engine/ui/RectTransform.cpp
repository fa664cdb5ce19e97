/*
 * Computes a rectangle from its anchors, pivot, position and size delta against its parent's
 * rectangle, and keeps the Transform's local position in step. The setters and rect() go through
 * EnsureFresh, which brings the parents up to date before it calls RefreshFrom on this one.
 * RefreshFrom adopts a position written from outside, then recomputes only if a value, the parent
 * or the parent's version changed. The version changes when the rectangle does, which is how
 * children notice.
 */
#include "engine/ui/RectTransform.h"

#include <typeinfo>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

namespace {
// Versions are unique across all rectangles, so a rectangle that replaces another at the same
// address never looks unchanged to its children.
uint64_t NextVersion() {
  static uint64_t counter = 0;
  // The first number is 1, leaving 0 for a rectangle not yet computed.
  return ++counter;
}
}  // namespace

RectTransform* RectTransform::Of(const GameObject* object) {
  if (!object) return nullptr;
  for (const auto& c : object->Components()) {
    const Behaviour& component = *c;
    // An exact type match is enough because RectTransform is final.
    if (typeid(component) == typeid(RectTransform)) return static_cast<RectTransform*>(c.get());
  }
  return nullptr;
}

RectTransform* RectTransform::Ensure(GameObject* object) {
  if (!object) return nullptr;
  if (RectTransform* rt = Of(object)) return rt;
  return object->AddComponent<RectTransform>();
}

void RectTransform::SetAnchorMin(Vec2 v) {
  if (_anchorMin == v) return;
  // Settles pending changes, such as a local position written from outside, under the old anchors;
  // the second refresh applies the new ones.
  EnsureFresh();
  _anchorMin = v;
  MarkDirty();
  EnsureFresh();
}
void RectTransform::SetAnchorMax(Vec2 v) {
  if (_anchorMax == v) return;
  EnsureFresh();
  _anchorMax = v;
  MarkDirty();
  EnsureFresh();
}
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  if (_anchorMin == min && _anchorMax == max) return;
  EnsureFresh();
  _anchorMin = min;
  _anchorMax = max;
  MarkDirty();
  EnsureFresh();
}
void RectTransform::SetPivot(Vec2 v) {
  if (_pivot == v) return;
  EnsureFresh();
  _pivot = v;
  MarkDirty();
  EnsureFresh();
}
Vec2 RectTransform::anchoredPosition() const {
  PickUpExternalPosition();
  return _anchoredPosition;
}
void RectTransform::SetAnchoredPosition(Vec2 v) {
  // Has to precede the comparison: after a tween moved the Transform, a stale cached value equal
  // to v would end the call and leave the rectangle where the tween put it.
  PickUpExternalPosition();
  if (_anchoredPosition == v) return;  // layout groups set the same value every frame
  EnsureFresh();
  _anchoredPosition = v;
  MarkDirty();
  EnsureFresh();
}
void RectTransform::SetSizeDelta(Vec2 v) {
  if (_sizeDelta == v) return;
  EnsureFresh();
  _sizeDelta = v;
  MarkDirty();
  EnsureFresh();
}

Vec2 RectTransform::offsetMin() const {
  Vec2 ap = anchoredPosition();
  return {ap.x - _sizeDelta.x * _pivot.x, ap.y - _sizeDelta.y * _pivot.y};
}
Vec2 RectTransform::offsetMax() const {
  Vec2 ap = anchoredPosition();
  return {ap.x + _sizeDelta.x * (1 - _pivot.x), ap.y + _sizeDelta.y * (1 - _pivot.y)};
}
void RectTransform::SetOffsetMin(Vec2 v) {
  // The opposite corner stays put: with offsets -50 and 50 and pivot 0.5, a new minimum of -30
  // makes the size 80 and the position 10, so the maximum is still 10 + 40 = 50.
  Vec2 offset = v - offsetMin();
  _sizeDelta -= offset;
  _anchoredPosition += Vec2::Scale(offset, {1 - _pivot.x, 1 - _pivot.y});
  MarkDirty();
  EnsureFresh();
}
void RectTransform::SetOffsetMax(Vec2 v) {
  Vec2 offset = v - offsetMax();
  _sizeDelta += offset;
  _anchoredPosition += Vec2::Scale(offset, _pivot);
  MarkDirty();
  EnsureFresh();
}

Rect RectTransform::rect() const {
  EnsureFresh();
  return _rect;
}

RectTransform* RectTransform::parentRect() const {
  const GameObject* parent = gameObject() ? gameObject()->Parent() : nullptr;
  // A parent found without a RectTransform is searched again on the next call, so one added later
  // is picked up.
  if (parent != _parentObject || !_parentLooked || (parent && !_parentRef)) {
    _parentObject = parent;
    _parentRef = Of(parent);
    _parentLooked = true;
  }
  return _parentRef.Get();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  RectTransform* parent = parentRect();
  Vec2 parentSize = parent ? parent->rect().size() : Vec2{};
  EnsureFresh();
  // In a parent 400 wide, anchors at 0.25 and 0.75 span 200, so a size of 250 needs a delta of 50.
  if (axis == Axis::Horizontal)
    _sizeDelta.x = size - parentSize.x * (_anchorMax.x - _anchorMin.x);
  else
    _sizeDelta.y = size - parentSize.y * (_anchorMax.y - _anchorMin.y);
  MarkDirty();
  EnsureFresh();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  EnsureFresh();
  bool vertical = edge == Edge::Top || edge == Edge::Bottom;
  bool end = edge == Edge::Top || edge == Edge::Right;
  float anchor = end ? 1.0f : 0.0f;
  float pivot = vertical ? _pivot.y : _pivot.x;
  // Distance from the edge to the pivot: inset 10, size 100 and pivot 0.5 give 60 from the left or
  // bottom and -60 from the right or top.
  float pos = end ? -inset - size * (1 - pivot) : inset + size * pivot;
  if (vertical) {
    _anchorMin.y = _anchorMax.y = anchor;
    _sizeDelta.y = size;
    _anchoredPosition.y = pos;
  } else {
    _anchorMin.x = _anchorMax.x = anchor;
    _sizeDelta.x = size;
    _anchoredPosition.x = pos;
  }
  MarkDirty();
  EnsureFresh();
}

void RectTransform::GetLocalCorners(Vec3 corners[4]) const {
  Rect r = rect();
  corners[0] = {r.xMin(), r.yMin(), 0};
  corners[1] = {r.xMin(), r.yMax(), 0};
  corners[2] = {r.xMax(), r.yMax(), 0};
  corners[3] = {r.xMax(), r.yMin(), 0};
}

Mat4 RectTransform::LocalToWorld() const {
  // The refresh may write the local position that the matrix is built from, so it comes first.
  EnsureFresh();
  Mat4 m = transform().LocalMatrix();
  const GameObject* self = gameObject();
  for (const GameObject* o = self; o; o = o->Parent()) {
    if (o != self) m = o->transform().LocalMatrix() * m;
    RectTransform* rt = Of(o);
    if (rt && rt->DrivenByCanvas()) break;  // the screen places the root canvas
  }
  return m;
}

void RectTransform::GetWorldCorners(Vec3 corners[4]) const {
  GetLocalCorners(corners);
  Mat4 m = LocalToWorld();
  for (int i = 0; i < 4; ++i) corners[i] = m.MultiplyPoint(corners[i]);
}

bool RectTransform::DrivenByCanvas() const {
  return _parts.canvas && _parts.canvas->DrivesRootRect();
}

void RectTransform::PickUpExternalPosition() const {
  if (!_written) return;
  Vec3 lp = transform().LocalPosition();
  if (lp.x == _writtenLocal.x && lp.y == _writtenLocal.y) return;
  // Reverses local = reference + anchored: with reference 50, a move from 60 to 75 turns the
  // anchored position from 10 into 25.
  _anchoredPosition = Vec2{lp.x, lp.y} - _anchorRef;
  _writtenLocal = {lp.x, lp.y};
  _dirty = true;
}

void RectTransform::EnsureFresh() const {
  RectTransform* parent = parentRect();
  if (parent) parent->EnsureFresh();
  RefreshFrom(parent);
}

void RectTransform::RefreshFrom(const RectTransform* parent) const {
  if (!gameObject()) return;
  PickUpExternalPosition();
  Rect parentRect;
  uint64_t parentVersion = 0;
  if (_parts.canvas && _parts.canvas->DrivesRootRect()) {
    // A root canvas covers its pixels, scaled; its centre sits at the middle of them.
    Vec2 px;
    float s;
    _parts.canvas->RootLayout(px, s);
    // At 1920 x 1080 pixels and scale 2 the canvas is 960 x 540 units, centred at pixel (960,
    // 540).
    Vec2 size = s > 0 ? px / s : px;
    Vec2 centre = px / 2;
    if (_anchorMin != Vec2{} || _anchorMax != Vec2{} || _pivot != Vec2{0.5f, 0.5f} ||
        _sizeDelta != size || _anchoredPosition != centre) {
      _anchorMin = _anchorMax = {};
      _pivot = {0.5f, 0.5f};
      _sizeDelta = size;
      _anchoredPosition = centre;
      _dirty = true;
    }
    Vec3 scale = transform().LocalScale();
    if (scale.x != s || scale.y != s) transform().SetLocalScale({s, s, 1});
    Vec3 euler = transform().LocalEulerAngles();
    if (euler != Vec3{}) transform().SetLocalEulerAngles({});
  } else if (parent) {
    parentRect = parent->_rect;
    parentVersion = parent->_version;
  }
  // A parent that only moved keeps its version, so its children are not recomputed.
  if (!_dirty && parent == _lastParent && parentVersion == _parentVersion && _version != 0) return;

  Vec2 pMin{parentRect.xMin(), parentRect.yMin()};
  Vec2 pSize = parentRect.size();
  Vec2 aMin = pMin + Vec2::Scale(pSize, _anchorMin);
  Vec2 aMax = pMin + Vec2::Scale(pSize, _anchorMax);
  // With a parent from -200 to 200, anchors 0 and 1 and a delta of -20, the size is 380.
  Vec2 size = (aMax - aMin) + _sizeDelta;
  Vec2 ref{Lerp(aMin.x, aMax.x, _pivot.x), Lerp(aMin.y, aMax.y, _pivot.y)};
  Rect r{-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};

  _anchorRef = ref;
  _parentVersion = parentVersion;
  _lastParent = parent;
  // Cleared before the event below, so a handler that calls rect() gets the new rectangle without
  // another recompute.
  _dirty = false;
  Vec2 local = ref + _anchoredPosition;
  Vec3 lp = transform().LocalPosition();
  if (lp.x != local.x || lp.y != local.y) transform().SetLocalPosition({local.x, local.y, lp.z});
  _writtenLocal = local;
  _written = true;
  bool resized = r.size() != _rect.size();
  if (r != _rect || _version == 0) {
    _rect = r;
    _version = NextVersion();
  }
  // A handler that resizes this rectangle gets it updated, but no nested event is raised.
  if (resized && !_notifying && !_onDimensionsChanged.Empty()) {
    _notifying = true;
    const_cast<Event<>&>(_onDimensionsChanged).Invoke();
    _notifying = false;
  }
}

void RectTransform::OnDestroy() { _onDimensionsChanged.Clear(); }

}  // namespace engine::ui
