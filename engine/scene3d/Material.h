#pragma once
#include <memory>

#include "engine/Math.h"

namespace engine::scene3d {

// A flat colour. Lit materials are shaded per face by the scene's light and ambient colour;
// unlit ones show their colour as it is.
struct Material {
  Color color = Color::White();
  bool lit = true;

  static std::shared_ptr<Material> Lit(Color c) {
    return std::make_shared<Material>(Material{c, true});
  }
  static std::shared_ptr<Material> Unlit(Color c) {
    return std::make_shared<Material>(Material{c, false});
  }
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine::scene3d
