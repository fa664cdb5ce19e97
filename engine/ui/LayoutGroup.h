#pragma once
#include <vector>

#include "engine/Math.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
};

// Base of the layout groups: places the active, non-ignored child rectangles inside its
// padding and reports the sizes the children need.
class LayoutGroup : public UIBehaviour, public ILayoutElement, public ILayoutGroup {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  void CalculateLayoutInputHorizontal() override;
  float minWidth() const override { return _totalMin[0]; }
  float preferredWidth() const override { return _totalPreferred[0]; }
  float flexibleWidth() const override { return _totalFlexible[0]; }
  float minHeight() const override { return _totalMin[1]; }
  float preferredHeight() const override { return _totalPreferred[1]; }
  float flexibleHeight() const override { return _totalFlexible[1]; }
  int layoutPriority() const override { return 0; }

 protected:
  const std::vector<RectTransform*>& rectChildren() const { return _rectChildren; }
  float GetTotalMinSize(int axis) const { return _totalMin[axis]; }
  float GetTotalPreferredSize(int axis) const { return _totalPreferred[axis]; }
  float GetTotalFlexibleSize(int axis) const { return _totalFlexible[axis]; }
  void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
  // Offset from the top-left (along the axis) that aligns content of that size.
  float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
  float GetAlignmentOnAxis(int axis) const;
  // Anchors the child at the parent's top-left and places it `pos` in (and sizes it). Values
  // are written only when they differ from what this group wrote in its last pass.
  void SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size);
  void SetChildAlongAxis(RectTransform* rect, int axis, float pos);
  void SetChildSizeAlongAxis(RectTransform* rect, int axis, float size);

 private:
  RectTransform::Driven& DrivenOf(RectTransform* rect);
  void DrivePosition(RectTransform* rect, int axis, float anchored);
  std::vector<RectTransform*> _rectChildren;
  uint64_t _pass = 0, _previousPass = 0;
  float _totalMin[2] = {0, 0}, _totalPreferred[2] = {0, 0}, _totalFlexible[2] = {0, 0};
};

}  // namespace engine::ui
