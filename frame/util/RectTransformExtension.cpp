/*
 * Both containment tests reduce their rectangles to the boxes from GetBounds and compare only
 * those, so a rotated rectangle counts with the larger upright box around it, not with its own
 * outline.
 */
#include "frame/util/RectTransformExtension.h"

#include <algorithm>

#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

RectTransformExtension::Bounds RectTransformExtension::GetBounds(
    const engine::ui::RectTransform& rect) {
  engine::Vec3 corners[4];
  rect.GetWorldCorners(corners);
  // Starts from a real corner; starting from zero would stretch the box of a distant rectangle to
  // the origin.
  Bounds b{{corners[0].x, corners[0].y, 0}, {corners[0].x, corners[0].y, 0}};
  for (const auto& c : corners) {
    b.min.x = std::min(b.min.x, c.x);
    b.min.y = std::min(b.min.y, c.y);
    b.max.x = std::max(b.max.x, c.x);
    b.max.y = std::max(b.max.y, c.y);
  }
  return b;
}

bool RectTransformExtension::Contains(const engine::ui::RectTransform& rect,
                                      const engine::ui::PointerEventData& eventData) {
  engine::Vec3 world{};
  // On failure the point is reset, whatever the call left in it, so the test then passes only if
  // the box covers the origin.
  if (!engine::ui::RectTransformUtility::ScreenPointToWorldPointInRectangle(
          rect, eventData.position, eventData.pressEventCamera(), world))
    world = {};
  return GetBounds(rect).Contains({world.x, world.y, 0});
}

bool RectTransformExtension::Contains(const engine::ui::RectTransform& rect,
                                      const engine::ui::RectTransform& target) {
  Bounds mine = GetBounds(rect);
  Bounds other = GetBounds(target);
  for (engine::Vec3 corner : {other.min, other.max, engine::Vec3{other.min.x, other.max.y, 0},
                              engine::Vec3{other.max.x, other.min.y, 0}})
    if (!mine.Contains(corner)) return false;
  return true;
}
