#pragma once
#include "engine/physics2d/Collider2D.h"

namespace engine::physics2d {

class BoxCollider2D : public Collider2D {
 public:
  Vec2 size{1, 1};
  void Pieces(std::vector<ShapePiece2D>& out) const override;
};

}  // namespace engine::physics2d
