/*
 * Checks generated meshes by their geometry instead of by stored vertex lists. Each shape must
 * have the expected triangle count, faces that wind outwards, and a surface without gaps; the
 * checks use only the vertices and the index list of the first sub-mesh. A second test hangs a
 * mesh on a node as a named part and appends one mesh to another.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/scene3d/MeshBuilder.h"
#include "engine/scene3d/MeshRenderer.h"

using namespace engine;
using namespace engine::scene3d;

TEST(MeshBuilder, EveryShapeIsClosedAndEveryFaceWindsOutwards) {
  struct Case {
    const char* name;
    MeshPtr mesh;
    size_t triangles;
  };
  // The sphere's 8 rings are two fans of 16 and 6 bands of 32. The lathe's first and last spans
  // touch the axis and give 24 each, the two between give 48 each: 144, or 24 * 6.
  const Case cases[] = {
      {"box", MeshBuilder::Box({1, 2, 3}), 12},
      // Caps are fans (one triangle a segment), the side two a segment.
      {"cylinder", MeshBuilder::Cylinder(0.5f, 2, 16), 16 * 4},
      {"cone", MeshBuilder::Cone(0.5f, 1, 12), 12 * 2},
      {"sphere", MeshBuilder::Sphere(1, 16, 8), 16 * 2 + 16 * 2 * 6},
      {"capsule", MeshBuilder::Capsule(0.5f, 2, 16, 4), 16 * 2 + 16 * 2 * 7},
      {"lathe", MeshBuilder::Lathe({{0, -1}, {0.8f, -1}, {1, 0}, {0.8f, 1}, {0, 1}}, 24), 24 * 6},
  };
  for (const Case& c : cases) {
    const Mesh& m = *c.mesh;
    EXPECT_EQ(m.TriangleCount(), c.triangles) << c.name;
    // All of these are convex or star-shaped about the origin: each face's normal points away.
    const auto& t = m.subMeshes[0];
    for (size_t i = 0; i < t.size(); i += 3) {
      Vec3 a = m.vertices[t[i]], b = m.vertices[t[i + 1]], cc = m.vertices[t[i + 2]];
      // The cross product follows the winding, so a triangle with two corners swapped gives a
      // negative dot product.
      Vec3 n = Vec3::Cross(b - a, cc - a);
      Vec3 centroid = (a + b + cc) / 3;
      EXPECT_GT(Vec3::Dot(n, centroid), 0) << c.name << " triangle " << i / 3;
    }
    // Closed: every edge is shared by exactly two faces, once each way.
    std::map<std::pair<int, int>, int> edges;
    // Triangle 0, 1, 2 adds the directed edges 0-1, 1-2 and 2-0. They are keyed by index, not
    // position, so a seam with duplicated vertices would count as open.
    for (size_t i = 0; i < t.size(); i += 3)
      for (int k = 0; k < 3; ++k) ++edges[{t[i + k], t[i + (k + 1) % 3]}];
    for (auto& [e, n] : edges) {
      auto back = edges.find({e.second, e.first});
      ASSERT_TRUE(back != edges.end()) << c.name << " open edge";
      EXPECT_EQ(n, 1) << c.name;
    }
  }
}

TEST(MeshBuilder, PartsAreNamedChildNodesOnTheParentsLayer) {
  ManualClock clock;
  World world(clock, "parts");
  World::Scope scope(world);
  GameObject* model = GameObject::Create("ZBKBarrel");
  // Set before the part is made, because the part takes its layer from the parent.
  model->Layer = 4;
  auto* part = MeshRenderer::CreatePart(model, "barrel_futa_3", MeshBuilder::Box({1, 1, 1}),
                                        Material::Lit(Color(1, 0, 0, 1)), {0, 2, 0}, {0, 90, 0});
  EXPECT_EQ(model->Find("barrel_futa_3"), part->gameObject());
  EXPECT_EQ(part->gameObject()->Layer, 4);
  EXPECT_EQ(part->transform().LocalPosition(), (Vec3{0, 2, 0}));
  EXPECT_EQ(part->MaterialOf(5)->color, Color(1, 0, 0, 1));  // the last material serves the rest
  Mesh merged;
  merged.Append(*MeshBuilder::Box({1, 1, 1}), Mat4::TRS({5, 0, 0}, Vec3{}, Vec3::One()), 1);
  // Appending into sub-mesh 1 of an empty mesh also makes sub-mesh 0. The box's 12 triangles give
  // 36 indices, and its corner at x -0.5 moves to 4.5.
  EXPECT_EQ(merged.subMeshes.size(), 2u);
  EXPECT_EQ(merged.subMeshes[1].size(), 36u);
  EXPECT_EQ(merged.vertices[0].x, 4.5f);
}
