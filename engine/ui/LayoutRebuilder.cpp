/*
 * Lays out a subtree and answers what size a rectangle asks for. Rebuild measures from the leaves
 * up, then lets controllers size and place from the root down, and finishes the horizontal axis
 * before it starts the vertical one. Both walks skip inactive children and use the elements and
 * controllers registered in a rectangle's parts. The size queries read those same elements without
 * measuring them again.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

// Children first: a parent's sizes come from its children's. Only layout groups look into
// their children; anything deeper is its own layout root.
void Calculate(RectTransform& rt, int axis) {
  auto& parts = rt.parts();
  // Without a layout group the children are not measured, though the rectangle's own elements
  // still are.
  if (parts.layoutGroups > 0) {
    GameObject* go = rt.gameObject();
    for (size_t i = 0; i < go->ChildCount(); ++i) {
      GameObject* child = go->Child(i);
      if (!child->ActiveInHierarchy()) continue;
      if (RectTransform* c = RectTransform::Of(child)) Calculate(*c, axis);
    }
  }
  // Indexed: an element's calculation does not add or remove components.
  for (size_t i = 0; i < parts.layoutElements.size(); ++i) {
    ILayoutElement* e = parts.layoutElements[i];
    if (axis == 0)
      e->CalculateLayoutInputHorizontal();
    else
      e->CalculateLayoutInputVertical();
  }
}

// Parents first: children are placed in their parent's final rectangle. Controllers that size
// their own rectangle run before those that place children.
void Control(RectTransform& rt, int axis) {
  auto& parts = rt.parts();
  if (parts.layoutControllers.empty()) return;
  for (int pass = 0; pass < 2; ++pass)
    for (size_t i = 0; i < parts.layoutControllers.size(); ++i) {
      ILayoutController* c = parts.layoutControllers[i];
      bool self = dynamic_cast<ILayoutSelfController*>(c) != nullptr;
      // Self controllers match pass 0 and the others pass 1, so a group places children in a
      // rectangle already resized on this axis.
      if (self != (pass == 0)) continue;
      if (axis == 0)
        c->SetLayoutHorizontal();
      else
        c->SetLayoutVertical();
    }
  GameObject* go = rt.gameObject();
  for (size_t i = 0; i < go->ChildCount(); ++i) {
    GameObject* child = go->Child(i);
    if (!child->ActiveInHierarchy()) continue;
    // The descent ends at a rectangle without controllers, while one with only a self controller
    // still passes it on to its children.
    if (RectTransform* c = RectTransform::Of(child)) Control(*c, axis);
  }
}

template <class Get>
float LayoutProperty(const RectTransform* rect, Get get, float fallback) {
  if (!rect) return fallback;
  float value = fallback;
  int priority = -1 << 30;
  for (const ILayoutElement* e : rect->parts().layoutElements) {
    float v = get(*e);
    // A negative value counts as not set and leaves the answer to other elements, even those of
    // lower priority.
    if (v < 0) continue;
    int p = e->layoutPriority();
    // Priority 0 with value 30 and priority 1 with value 20 give 20; at equal priorities the
    // result is 30.
    if (p > priority) {
      priority = p;
      value = v;
    } else if (p == priority && v > value) {
      value = v;
    }
  }
  return value;
}

}  // namespace

void LayoutRebuilder::Rebuild(RectTransform& root) {
  if (!root.gameObject() || !root.gameObject()->ActiveInHierarchy()) return;
  Calculate(root, 0);
  Control(root, 0);
  // Widths are settled by now, so an element whose height depends on its width can measure against
  // the final one.
  Calculate(root, 1);
  Control(root, 1);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
  if (root) Rebuild(*root);
}

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
  return axis == 0 ? LayoutProperty(
                         rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0)
                   : LayoutProperty(
                         rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
  float pref = axis == 0
                   ? LayoutProperty(
                         rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0)
                   : LayoutProperty(
                         rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0);
  // The minimum is a floor: a minimum of 80 and a preference of 50 give 80.
  return std::max(GetMinSize(rect, axis), pref);
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
  return axis == 0 ? LayoutProperty(
                         rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0)
                   : LayoutProperty(
                         rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0);
}

}  // namespace engine::ui
