#pragma once
#include "engine/Math.h"

namespace engine::scene3d {

// A triangle of the 3D pass after projection: pixels of the camera's target (origin
// bottom-left), each corner's distance in front of the camera, one colour.
struct ScreenTriangle {
  Vec2 p[3];
  float z[3];
  Color color;
  float depth;  // the sort key: the mean of z

  bool Opaque() const { return color.a >= 1; }
};

}  // namespace engine::scene3d
