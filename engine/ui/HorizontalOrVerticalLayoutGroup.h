/*
 * Declares the settings shared by row and column layouts, with two protected passes that take the
 * axis and the stacking direction as arguments, so that one implementation can serve both
 * orientations.
 */
#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

// Lays children out in a row or a column.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  bool childControlWidth = true;
  bool childControlHeight = true;

 protected:
  void CalcAlongAxis(int axis, bool isVertical);
  void SetChildrenAlongAxis(int axis, bool isVertical);

 private:
  void GetChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand, float& min,
                     float& preferred, float& flexible) const;
};

}  // namespace engine::ui
