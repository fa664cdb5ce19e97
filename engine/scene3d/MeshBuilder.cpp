/*
 * Builds shapes as a vertex list plus one sub-mesh of indices. The box lists its faces by hand,
 * while the round shapes describe half an outline as (radius, y) points and hand it to Lathe,
 * which turns it about y. Triangles all go through one helper that settles the winding, so callers
 * supply an outward direction instead of ordering corners with care.
 */
#include "engine/scene3d/MeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace engine::scene3d {

namespace {

// Adds a triangle wound so that its face normal points along `outward`; skips slivers.
void AddTriangle(Mesh& m, int a, int b, int c, Vec3 outward) {
  if (a == b || b == c || a == c) return;
  const Vec3 &pa = m.vertices[a], &pb = m.vertices[b], &pc = m.vertices[c];
  Vec3 n = Vec3::Cross(pb - pa, pc - pa);
  if (n.Length() < 1e-9f) return;
  auto& tris = m.subMeshes[0];
  // Swapping two corners reverses the cross product, which turns the face round.
  if (Vec3::Dot(n, outward) < 0) std::swap(b, c);
  tris.insert(tris.end(), {a, b, c});
}

MeshPtr NewMesh() {
  auto m = std::make_shared<Mesh>();
  m->subMeshes.resize(1);
  return m;
}

// Adds steps + 1 points, both ends included; angles are in degrees, with -90 at the bottom and 0
// at the widest point.
void Arc(std::vector<Vec2>& out, float radius, float centreY, float from, float to, int steps) {
  for (int i = 0; i <= steps; ++i) {
    float a = Lerp(from, to, static_cast<float>(i) / steps) * kDeg2Rad;
    out.push_back({radius * std::cos(a), centreY + radius * std::sin(a)});
  }
}

}  // namespace

MeshPtr MeshBuilder::Box(Vec3 size) {
  MeshPtr m = NewMesh();
  Vec3 h = size / 2;
  // The bits of i choose the signs: corner 5 (binary 101) is at +x, -y, +z.
  for (int i = 0; i < 8; ++i)
    m->vertices.push_back({i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z});
  // Each face: its four corners (bits of x, y, z) and its normal.
  struct Face {
    int c[4];
    Vec3 n;
  };
  static const Face faces[6] = {{{0, 2, 6, 4}, {-1, 0, 0}}, {{1, 3, 7, 5}, {1, 0, 0}},
                                {{0, 1, 5, 4}, {0, -1, 0}}, {{2, 3, 7, 6}, {0, 1, 0}},
                                {{0, 1, 3, 2}, {0, 0, -1}}, {{4, 5, 7, 6}, {0, 0, 1}}};
  for (const Face& f : faces) {
    AddTriangle(*m, f.c[0], f.c[1], f.c[2], f.n);
    AddTriangle(*m, f.c[0], f.c[2], f.c[3], f.n);
  }
  return m;
}

MeshPtr MeshBuilder::Lathe(const std::vector<Vec2>& profile, int segments) {
  MeshPtr m = NewMesh();
  segments = std::max(3, segments);
  if (profile.size() < 2) return m;
  // ring[k][s]: the vertex of profile point k at segment s; a point on the axis is one vertex.
  std::vector<int> ringStart;
  for (Vec2 p : profile) {
    ringStart.push_back(static_cast<int>(m->vertices.size()));
    // The test is for exactly 0, so callers must set axis points to 0 themselves.
    int n = p.x == 0 ? 1 : segments;
    for (int s = 0; s < n; ++s) {
      float a = 2 * kPi * static_cast<float>(s) / segments;
      m->vertices.push_back({p.x * std::cos(a), p.y, p.x * std::sin(a)});
    }
  }
  auto at = [&](size_t k, int s) { return ringStart[k] + (profile[k].x == 0 ? 0 : s); };
  for (size_t k = 0; k + 1 < profile.size(); ++k) {
    Vec2 d = profile[k + 1] - profile[k];
    // A wall going up, d = (0, 2), gives (2, 0), away from the axis; a bottom cap, d = (r, 0),
    // gives (0, -r), downwards.
    Vec2 outward2{d.y, -d.x};  // the profile's outside for a bottom-to-top profile
    for (int s = 0; s < segments; ++s) {
      // The last segment wraps to vertex 0, so the seam shares its vertices.
      int s1 = (s + 1) % segments;
      float mid = 2 * kPi * (static_cast<float>(s) + 0.5f) / segments;
      Vec3 outward{outward2.x * std::cos(mid), outward2.y, outward2.x * std::sin(mid)};
      // Where one end of the strip is on the axis, two corners of one triangle coincide and it is
      // skipped, leaving a fan.
      AddTriangle(*m, at(k, s), at(k, s1), at(k + 1, s1), outward);
      AddTriangle(*m, at(k, s), at(k + 1, s1), at(k + 1, s), outward);
    }
  }
  return m;
}

MeshPtr MeshBuilder::Cylinder(float radius, float height, int segments) {
  float h = height / 2;
  return Lathe({{0, -h}, {radius, -h}, {radius, h}, {0, h}}, segments);
}

MeshPtr MeshBuilder::Cone(float radius, float height, int segments) {
  float h = height / 2;
  return Lathe({{0, -h}, {radius, -h}, {0, h}}, segments);
}

MeshPtr MeshBuilder::Sphere(float radius, int segments, int rings) {
  std::vector<Vec2> profile;
  Arc(profile, radius, 0, -90, 90, std::max(2, rings));
  // The cosine of 90 degrees can come out slightly off 0, which would make a whole ring at each
  // pole.
  profile.front().x = profile.back().x = 0;
  return Lathe(profile, segments);
}

MeshPtr MeshBuilder::Capsule(float radius, float height, int segments, int rings) {
  // A height below two radii leaves no straight part, so the result is a sphere of the full
  // radius.
  float straight = std::max(0.0f, height / 2 - radius);
  std::vector<Vec2> profile;
  Arc(profile, radius, -straight, -90, 0, std::max(1, rings));
  Arc(profile, radius, straight, 0, 90, std::max(1, rings));
  profile.front().x = profile.back().x = 0;
  return Lathe(profile, segments);
}

}  // namespace engine::scene3d
