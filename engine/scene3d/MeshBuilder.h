#pragma once
#include <vector>

#include "engine/Math.h"
#include "engine/scene3d/Mesh.h"

namespace engine::scene3d {

// Meshes built in code, centred on the origin with y as the axis of the round ones; every
// face winds outwards.
class MeshBuilder {
 public:
  static MeshPtr Box(Vec3 size);
  static MeshPtr Cylinder(float radius, float height, int segments = 16);
  // The base at -height / 2, the tip at +height / 2.
  static MeshPtr Cone(float radius, float height, int segments = 16);
  static MeshPtr Sphere(float radius, int segments = 16, int rings = 8);
  // `height` end to end, caps included.
  static MeshPtr Capsule(float radius, float height, int segments = 16, int rings = 4);
  // A profile of (radius, y) points, bottom to top, revolved about y in `segments` steps. A
  // point of radius 0 closes the surface there (a cap or a tip).
  static MeshPtr Lathe(const std::vector<Vec2>& profile, int segments = 16);
};

}  // namespace engine::scene3d
