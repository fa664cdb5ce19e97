#include "engine/ui/LayoutGroup.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void LayoutGroup::CalculateLayoutInputHorizontal() {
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
  return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
  float required =
      requiredSpaceWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
  RectTransform* rt = rectTransform();
  float available = rt ? (axis == 0 ? rt->rect().width : rt->rect().height) : 0;
  float surplus = available - required;
  return (axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size) {
  if (!rect) return;
  rect->SetAnchors({0, 1}, {0, 1});
  Vec2 sd = rect->sizeDelta();
  if (axis == 0)
    sd.x = size;
  else
    sd.y = size;
  rect->SetSizeDelta(sd);
  Vec2 ap = rect->anchoredPosition();
  Vec2 pivot = rect->pivot();
  if (axis == 0)
    ap.x = pos + size * pivot.x;
  else
    ap.y = -pos - size * (1 - pivot.y);
  rect->SetAnchoredPosition(ap);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos) {
  if (!rect) return;
  rect->SetAnchors({0, 1}, {0, 1});
  Vec2 ap = rect->anchoredPosition();
  Vec2 sd = rect->sizeDelta();
  Vec2 pivot = rect->pivot();
  if (axis == 0)
    ap.x = pos + sd.x * pivot.x;
  else
    ap.y = -pos - sd.y * (1 - pivot.y);
  rect->SetAnchoredPosition(ap);
}

}  // namespace engine::ui
