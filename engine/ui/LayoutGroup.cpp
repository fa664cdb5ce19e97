/*
 * Gathers the children a layout group arranges and writes sizes and positions into their
 * rectangles. The horizontal input step starts a new pass and rebuilds the child list, so it has
 * to run before anything that reads that list. Writes go through a record kept in the child, and a
 * value equal to the one this group recorded in the current or previous pass is skipped.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void LayoutGroup::CalculateLayoutInputHorizontal() {
  // Pass numbers are unique across groups, so a group made where another was freed never
  // reads the old one's records.
  static uint64_t passes = 0;
  // Other groups draw from the same counter, so the previous number is stored rather than taken as
  // _pass - 1.
  _previousPass = _pass;
  _pass = ++passes;
  _rectChildren.clear();
  GameObject* go = gameObject();
  for (size_t i = 0; i < go->ChildCount(); ++i) {
    GameObject* child = go->Child(i);
    if (!child->ActiveInHierarchy()) continue;
    RectTransform* rt = RectTransform::Of(child);
    if (!rt) continue;
    if (rt->parts().ignorer && rt->parts().ignorer->ignoreLayout()) continue;
    _rectChildren.push_back(rt);
  }
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
  _totalMin[axis] = min;
  _totalPreferred[axis] = preferred;
  _totalFlexible[axis] = flexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
  int a = static_cast<int>(childAlignment);
  // Relies on the enum running row by row, three to a row: value 5 gives 2 * 0.5 = 1.0 across and
  // 1 * 0.5 = 0.5 down.
  return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
  float required =
      requiredSpaceWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
  RectTransform* rt = rectTransform();
  float available = rt ? (axis == 0 ? rt->rect().width : rt->rect().height) : 0;
  // With 200 available, padding 10 on both sides and content of 100, the surplus is 80, so centred
  // content starts at 10 + 40 = 50. Oversized content makes the surplus negative.
  float surplus = available - required;
  return (axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

RectTransform::Driven& LayoutGroup::DrivenOf(RectTransform* rect) {
  RectTransform::Driven& d = rect->driven();
  // A record from another group, or one that missed a pass (the child left and came back),
  // says nothing about the child's values now.
  if (d.by != this || (d.pass != _pass && d.pass != _previousPass))
    d = RectTransform::Driven{this, _pass, {false, false}, {false, false}, {}, {}};
  d.pass = _pass;
  return d;
}

void LayoutGroup::SetChildSizeAlongAxis(RectTransform* rect, int axis, float size) {
  if (!rect) return;
  RectTransform::Driven& d = DrivenOf(rect);
  // Compares with the record, not the live sizeDelta, so a size changed by other code stays until
  // the result differs.
  if (d.sizeSet[axis] && d.size[axis] == size) return;
  rect->SetAnchors({0, 1}, {0, 1});
  Vec2 sd = rect->sizeDelta();
  (axis == 0 ? sd.x : sd.y) = size;
  rect->SetSizeDelta(sd);
  d.sizeSet[axis] = true;
  d.size[axis] = size;
}

void LayoutGroup::DrivePosition(RectTransform* rect, int axis, float anchored) {
  RectTransform::Driven& d = DrivenOf(rect);
  if (d.positionSet[axis] && d.position[axis] == anchored) return;
  rect->SetAnchors({0, 1}, {0, 1});
  Vec2 ap = rect->anchoredPosition();
  (axis == 0 ? ap.x : ap.y) = anchored;
  rect->SetAnchoredPosition(ap);
  d.positionSet[axis] = true;
  d.position[axis] = anchored;
}

void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size) {
  if (!rect) return;
  SetChildSizeAlongAxis(rect, axis, size);
  Vec2 pivot = rect->pivot();
  // Anchored y grows upwards while pos runs down: pos 10, size 40 and pivot 0.5 give -10 - 20 =
  // -30.
  DrivePosition(rect, axis, axis == 0 ? pos + size * pivot.x : -pos - size * (1 - pivot.y));
}

void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos) {
  if (!rect) return;
  Vec2 sd = rect->sizeDelta();
  Vec2 pivot = rect->pivot();
  DrivePosition(rect, axis, axis == 0 ? pos + sd.x * pivot.x : -pos - sd.y * (1 - pivot.y));
}

}  // namespace engine::ui
