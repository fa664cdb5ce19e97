/*
 * Counts a mesh's triangles and merges one mesh into another, flattening the source's sub-meshes
 * into one.
 */
#include "engine/scene3d/Mesh.h"

namespace engine::scene3d {

size_t Mesh::TriangleCount() const {
  size_t n = 0;
  for (const auto& s : subMeshes) n += s.size() / 3;
  return n;
}

void Mesh::Append(const Mesh& other, const Mat4& transform, int subMesh) {
  if (subMesh < 0) return;
  if (subMeshes.size() <= static_cast<size_t>(subMesh)) subMeshes.resize(subMesh + 1);
  // The source's indices start at 0, so they shift by the vertices already here.
  int base = static_cast<int>(vertices.size());
  for (Vec3 v : other.vertices) vertices.push_back(transform.MultiplyPoint(v));
  auto& out = subMeshes[subMesh];
  for (const auto& s : other.subMeshes)
    for (int i : s) out.push_back(base + i);
}

}  // namespace engine::scene3d
