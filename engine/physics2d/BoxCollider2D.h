/*
 * Describes a box outline by offset and size, and lists both as numbers so an unchanged box can be
 * recognised.
 */
#pragma once
#include "engine/physics2d/Collider2D.h"

namespace engine::physics2d {

class BoxCollider2D : public Collider2D {
 public:
  Vec2 size{1, 1};
  void Pieces(std::vector<ShapePiece2D>& out) const override;
  bool ShapeNumbers(std::vector<float>& out) const override {
    out.insert(out.end(), {offset.x, offset.y, size.x, size.y});
    return true;
  }
};

}  // namespace engine::physics2d
