/*
 * Describes a circular outline by offset and radius, and lists them as three numbers so a change
 * in either shows.
 */
#pragma once
#include "engine/physics2d/Collider2D.h"

namespace engine::physics2d {

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;
  void Pieces(std::vector<ShapePiece2D>& out) const override;
  bool ShapeNumbers(std::vector<float>& out) const override {
    out.insert(out.end(), {offset.x, offset.y, radius});
    return true;
  }
};

}  // namespace engine::physics2d
