/*
 * Box arithmetic for clips and damage, in which a box is empty when its edges meet or cross,
 * whatever its coordinates are.
 */
#pragma once
#include <algorithm>

namespace engine::render {

// A box of whole pixels in SDL's frame (origin top-left, y down), x0..x1 and y0..y1 half-open.
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
  long long Area() const { return Empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
  bool Contains(const PixelBox& o) const {
    return o.Empty() || (o.x0 >= x0 && o.y0 >= y0 && o.x1 <= x1 && o.y1 <= y1);
  }
  bool Overlaps(const PixelBox& o) const {
    return !Empty() && !o.Empty() && o.x0 < x1 && x0 < o.x1 && o.y0 < y1 && y0 < o.y1;
  }
  // Boxes that do not meet give crossed edges, such as 0..10 and 20..30 giving 20..10, which Empty
  // reports.
  PixelBox Intersect(const PixelBox& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  }
  // An empty box is left out so that its coordinates cannot stretch the result.
  PixelBox Union(const PixelBox& o) const {
    if (Empty()) return o;
    if (o.Empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
  }
  bool operator==(const PixelBox&) const = default;
};

}  // namespace engine::render
