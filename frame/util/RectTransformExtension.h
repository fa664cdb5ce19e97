#pragma once
#include "engine/Math.h"

namespace engine::ui {
class RectTransform;
class PointerEventData;
}  // namespace engine::ui

// Containment tests of UI rectangles by their world corners.
class RectTransformExtension {
 public:
  // The axis-aligned box of the four world corners in x and y (z is 0 and has no extent).
  struct Bounds {
    engine::Vec3 min, max;
    engine::Vec3 center() const { return {(min.x + max.x) / 2, (min.y + max.y) / 2, 0}; }
    // Edges included; z is not compared.
    bool Contains(engine::Vec3 p) const {
      return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
  };
  static Bounds GetBounds(const engine::ui::RectTransform& rect);
  // The event's screen position on the rectangle's plane (seen by its press camera) lies in the
  // box; a position that cannot be converted counts as (0, 0, 0).
  static bool Contains(const engine::ui::RectTransform& rect,
                       const engine::ui::PointerEventData& eventData);
  // All four corners of the target's box lie in this rectangle's box.
  static bool Contains(const engine::ui::RectTransform& rect,
                       const engine::ui::RectTransform& target);
};
