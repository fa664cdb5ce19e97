/*
 * Reports the size a grid of equal cells needs, then puts the children into those cells. The two
 * calculations turn the child count and the constraint into columns and rows. Both setters lead to
 * SetCellsAlongAxis, where axis 0 sizes the children and axis 1 places them in x and y. The width
 * must be settled before the vertical calculation, because a flexible grid derives its row count
 * from it.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine::ui {

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  int count = static_cast<int>(rectChildren().size());
  int minColumns, preferredColumns;
  if (constraint == Constraint::FixedColumnCount) {
    minColumns = preferredColumns = std::max(1, constraintCount);
  } else if (constraint == Constraint::FixedRowCount) {
    // Rounds up to whole columns: 7 children in 3 rows need 3. The small subtraction stops a float
    // error just above a whole number from adding a column.
    minColumns = preferredColumns = static_cast<int>(
        std::ceil(count / static_cast<float>(std::max(1, constraintCount)) - 0.001f));
  } else {
    minColumns = 1;
    // A flexible grid prefers a roughly square shape, so 7 children ask for 3 columns, while its
    // minimum is a single one.
    preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
  }
  float h = static_cast<float>(padding.horizontal());
  // Every cell brings a spacing and one is taken back, as n cells have n - 1 gaps: 3 cells of 100
  // with spacing 10 take 3 * 110 - 10 = 320, plus padding.
  SetLayoutInputForAxis(h + (cellSize.x + spacing.x) * minColumns - spacing.x,
                        h + (cellSize.x + spacing.x) * preferredColumns - spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  int count = static_cast<int>(rectChildren().size());
  int minRows;
  if (constraint == Constraint::FixedColumnCount) {
    minRows = static_cast<int>(
        std::ceil(count / static_cast<float>(std::max(1, constraintCount)) - 0.001f));
  } else if (constraint == Constraint::FixedRowCount) {
    minRows = std::max(1, constraintCount);
  } else {
    RectTransform* rt = rectTransform();
    float width = rt ? rt->rect().width : 0;
    // One spacing is added to the width because the last column needs no gap after it: 320 wide
    // gives 330 / 110 = 3 columns. The 0.001 keeps an exact fit from rounding down to 2.
    int cellCountX = std::max(
        1, static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) /
                                       (cellSize.x + spacing.x))));
    minRows = static_cast<int>(std::ceil(count / static_cast<float>(cellCountX)));
  }
  float space = padding.vertical() + (cellSize.y + spacing.y) * minRows - spacing.y;
  SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
  const auto& children = rectChildren();
  if (axis == 0) {
    // Sizes and anchors only; positions need both axes and are set in the vertical pass.
    for (RectTransform* child : children) {
      SetChildSizeAlongAxis(child, 0, cellSize.x);
      SetChildSizeAlongAxis(child, 1, cellSize.y);
    }
    return;
  }
  RectTransform* rt = rectTransform();
  if (!rt || children.empty()) return;
  int count = static_cast<int>(children.size());
  float width = rt->rect().width, height = rt->rect().height;
  int cellCountX = 1, cellCountY = 1;
  int fixed = std::max(1, constraintCount);
  if (constraint == Constraint::FixedColumnCount) {
    cellCountX = fixed;
    // Integer division rounded up: 7 children in 3 columns give 2 full rows and one more. When all
    // fit in one row the count stays 1.
    if (count > cellCountX) cellCountY = count / cellCountX + (count % cellCountX > 0 ? 1 : 0);
  } else if (constraint == Constraint::FixedRowCount) {
    cellCountY = fixed;
    if (count > cellCountY) cellCountX = count / cellCountY + (count % cellCountY > 0 ? 1 : 0);
  } else {
    // A step of zero or less can't be divided by, so the count becomes unlimited and the clamps
    // below cut it back to what the children need.
    cellCountX = cellSize.x + spacing.x <= 0
                     ? INT_MAX
                     : std::max(1, static_cast<int>(std::floor(
                                       (width - padding.horizontal() + spacing.x + 0.001f) /
                                       (cellSize.x + spacing.x))));
    cellCountY = cellSize.y + spacing.y <= 0
                     ? INT_MAX
                     : std::max(1, static_cast<int>(std::floor(
                                       (height - padding.vertical() + spacing.y + 0.001f) /
                                       (cellSize.y + spacing.y))));
  }
  // Relies on the order of the Corner values: the remainder tells right from left, the quotient
  // lower from upper. LowerLeft is 2, giving 0 and 1.
  int cornerX = static_cast<int>(startCorner) % 2;
  int cornerY = static_cast<int>(startCorner) / 2;
  int cellsPerMainAxis, actualX, actualY;
  if (startAxis == Axis::Horizontal) {
    cellsPerMainAxis = cellCountX;
    // The early return on no children keeps count at 1 or more, so the upper bound of these clamps
    // is never below the lower.
    actualX = std::clamp(cellCountX, 1, count);
    actualY = std::clamp(cellCountY, 1,
                         static_cast<int>(std::ceil(count / static_cast<float>(cellsPerMainAxis))));
  } else {
    cellsPerMainAxis = cellCountY;
    actualY = std::clamp(cellCountY, 1, count);
    actualX = std::clamp(cellCountX, 1,
                         static_cast<int>(std::ceil(count / static_cast<float>(cellsPerMainAxis))));
  }
  Vec2 required{actualX * cellSize.x + (actualX - 1) * spacing.x,
                actualY * cellSize.y + (actualY - 1) * spacing.y};
  Vec2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
  for (int i = 0; i < count; ++i) {
    int px, py;
    if (startAxis == Axis::Horizontal) {
      // With 3 cells per row, child 5 lands in column 2 of row 1.
      px = i % cellsPerMainAxis;
      py = i / cellsPerMainAxis;
    } else {
      px = i / cellsPerMainAxis;
      py = i % cellsPerMainAxis;
    }
    // Mirrors the index for a right-hand start: with 3 columns, column 0 becomes 2.
    if (cornerX == 1) px = actualX - 1 - px;
    if (cornerY == 1) py = actualY - 1 - py;
    SetChildAlongAxis(children[i], 0, start.x + (cellSize.x + spacing.x) * px, cellSize.x);
    SetChildAlongAxis(children[i], 1, start.y + (cellSize.y + spacing.y) * py, cellSize.y);
  }
}

}  // namespace engine::ui
