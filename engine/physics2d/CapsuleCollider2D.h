#pragma once
#include "engine/physics2d/Collider2D.h"

namespace engine::physics2d {

enum class CapsuleDirection2D { Vertical, Horizontal };

// A capsule as Box2D has none: two end circles and the box between them.
class CapsuleCollider2D : public Collider2D {
 public:
  Vec2 size{0.5f, 1};
  CapsuleDirection2D direction = CapsuleDirection2D::Vertical;
  void Pieces(std::vector<ShapePiece2D>& out) const override;
  bool ShapeNumbers(std::vector<float>& out) const override {
    out.insert(out.end(), {offset.x, offset.y, size.x, size.y,
                           direction == CapsuleDirection2D::Vertical ? 0.0f : 1.0f});
    return true;
  }
};

}  // namespace engine::physics2d
