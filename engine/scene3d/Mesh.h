#pragma once
#include <memory>
#include <vector>

#include "engine/Math.h"

namespace engine::scene3d {

// Triangles in the node's local space. Each sub-mesh is drawn with the material of the same
// index; a front face winds clockwise as seen from outside (left-handed frame).
struct Mesh {
  std::vector<Vec3> vertices;
  std::vector<std::vector<int>> subMeshes;  // three indices per triangle

  size_t TriangleCount() const;
  // Appends another mesh's triangles into sub-mesh `subMesh` (created when missing).
  void Append(const Mesh& other, const Mat4& transform, int subMesh = 0);
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine::scene3d
