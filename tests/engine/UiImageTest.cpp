/*
 * Builds Image and RawImage components under a test canvas, changes their settings and inspects
 * the vertices they produce, either directly from Mesh() or after Canvas::BuildDrawList has turned
 * them into batches. Area and Covers judge a mesh by the triangles it draws, so the fill tests do
 * not depend on how the shape is cut up. The other tests index vertices and rely on each quad
 * starting at its bottom-left corner, with its top-right corner two places later. Local positions
 * have their origin at the middle of the rectangle with y up, while uv y grows downwards.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiTestCanvas.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
using namespace engine::ui;

namespace {

// The world is built on the clock and the scope on the world, so these members must keep their
// order: they are constructed from top to bottom and destroyed in reverse. The canvas waits for
// SetUp, when the scope is in place.
struct UiImage : ::testing::Test {
  ManualClock clock;
  World world{clock};
  World::Scope scope{world};
  GameObject* canvas = nullptr;

  void SetUp() override { canvas = MakeTestCanvas(); }
  // The size delta equals the rectangle's size only while both anchors sit at one point, as they
  // do on a new object here. A 100 x 100 image therefore spans -50 to 50 on both axes.
  Image* MakeImage(Vec2 size) {
    GameObject* go = GameObject::Create("image", canvas);
    RectTransform::Ensure(go)->SetSizeDelta(size);
    return go->AddComponent<Image>();
  }
  // The sprite covers its whole texture, so its uv range is the full 0 to 1. One border width
  // serves all four sides, and the default of 0 gives a sprite with nothing to slice.
  static render::SpritePtr SpriteOf(int w, int h, float border = 0) {
    auto tex = std::make_shared<render::Texture>(w, h);
    auto s = std::make_shared<render::Sprite>();
    s->texture = tex;
    s->rect = {0, 0, float(w), float(h)};
    s->left = s->right = s->top = s->bottom = border;
    return s;
  }
};

// Area covered by the mesh's triangles and whether a local point is inside one of them.
float Area(const VertexHelper& vh) {
  float a = 0;
  const auto& v = vh.vertices();
  const auto& idx = vh.indices();
  // Adding 2 to i, rather than subtracting 2 from the size, keeps the unsigned arithmetic from
  // wrapping when the mesh is empty.
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    Vec2 p = v[idx[i]].position, q = v[idx[i + 1]].position, r = v[idx[i + 2]].position;
    // Half the cross product of two edges is the triangle's area. The absolute value makes winding
    // irrelevant, and overlapping triangles count twice, so a mesh that draws a region twice fails
    // the area check.
    a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2;
  }
  return a;
}
bool Covers(const VertexHelper& vh, Vec2 pt) {
  const auto& v = vh.vertices();
  const auto& idx = vh.indices();
  // The sign tells on which side of the line from a to b the point c lies, and 0 means on the
  // line.
  auto side = [](Vec2 a, Vec2 b, Vec2 c) {
    return (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
  };
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    Vec2 a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
    float d1 = side(a, b, pt), d2 = side(b, c, pt), d3 = side(c, a, pt);
    // A point is outside a triangle only when the three signs disagree. This accepts both windings
    // and counts points on an edge as covered.
    bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
    if (!(neg && pos)) return true;
  }
  return false;
}

}  // namespace

TEST_F(UiImage, FillsCoverTheExpectedAreaFromTheirOrigin) {
  struct Case {
    const char* name;
    Image::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    float area;
    // Two probe points in local coordinates. They catch a fill that has the right area but starts
    // from the wrong side or turns the wrong way.
    Vec2 inside, outside;
  };
  using M = Image::FillMethod;
  // A third of a 90 degree sweep is 30 degrees. From a corner of the 100 x 100 square it cuts off
  // a right triangle with legs 100 and 100 * tan 30, an area of about 2887.
  const float tan30 = std::tan(30 * kDeg2Rad);
  // Areas are shares of 100 * 100 = 10000. The same origin number means a different place for each
  // method: 0 is the left edge for Horizontal but the bottom for Radial360. For the eighth, 45
  // degrees from the bottom middle ends in a corner, a triangle with legs 50 and 50, so 1250.
  const Case cases[] = {
      {"horizontal left", M::Horizontal, 0, true, 0.3f, 3000, {-30, 0}, {0, 0}},
      {"horizontal right", M::Horizontal, 1, true, 0.3f, 3000, {30, 0}, {0, 0}},
      {"vertical top", M::Vertical, 1, true, 0.25f, 2500, {0, 40}, {0, 10}},
      {"radial360 top cw quarter", M::Radial360, 2, true, 0.25f, 2500, {10, 40}, {-10, 40}},
      {"radial360 top ccw quarter", M::Radial360, 2, false, 0.25f, 2500, {-10, 40}, {10, 40}},
      {"radial360 bottom cw eighth", M::Radial360, 0, true, 0.125f, 1250, {-20, -45}, {20, -45}},
      {"radial360 half", M::Radial360, 0, true, 0.5f, 5000, {-20, 20}, {20, 20}},
      {"radial360 three quarters", M::Radial360, 2, true, 0.75f, 7500, {-40, -10}, {-10, 40}},
      {"radial180 bottom cw half", M::Radial180, 0, true, 0.5f, 5000, {-20, 10}, {20, 10}},
      {"radial180 left cw half", M::Radial180, 1, true, 0.5f, 5000, {0, 20}, {0, -20}},
      {"radial90 bottom-left cw half", M::Radial90, 0, true, 0.5f, 5000, {-40, 40}, {40, -40}},
      {"radial90 bottom-left thirty degrees",
       M::Radial90,
       0,
       true,
       1 / 3.0f,
       0.5f * tan30 * 10000,
       {-45, 40},
       {-40, -45}},
      {"radial90 top-right ccw half", M::Radial90, 2, false, 0.5f, 5000, {-40, 40}, {40, -40}},
      {"full", M::Radial360, 0, true, 1, 10000, {49, 49}, {60, 0}},
  };
  Image* img = MakeImage({100, 100});
  img->SetType(Image::Type::Filled);
  // One image serves all the cases, so each round sets all four fill properties, and Mesh() has to
  // reflect them without any frame being run.
  for (const Case& c : cases) {
    img->SetFillMethod(c.method);
    img->SetFillOrigin(c.origin);
    img->SetFillClockwise(c.clockwise);
    img->SetFillAmount(c.amount);
    const VertexHelper& mesh = img->Mesh();
    EXPECT_NEAR(Area(mesh), c.area, 0.5f) << c.name;
    EXPECT_TRUE(Covers(mesh, c.inside)) << c.name;
    EXPECT_FALSE(Covers(mesh, c.outside)) << c.name;
  }
  // An amount of zero must give no vertices at all, not a quad of zero size.
  img->SetFillAmount(0);
  EXPECT_TRUE(img->Mesh().vertices().empty());
}

// The eighth is the triangle from the centre to the top middle to the top-right corner, with legs
// 50 and 100, so its area is 2500. A true 45 degree sweep would stop at x = 50 on the top edge and
// cover 1250. The direction is not set, so the test also relies on clockwise being the default.
TEST_F(UiImage, RadialAnglesAreMeasuredInTheRectanglesOwnProportions) {
  Image* img = MakeImage({200, 100});
  img->SetType(Image::Type::Filled);
  img->SetFillMethod(Image::FillMethod::Radial360);
  img->SetFillOrigin(static_cast<int>(Image::Origin360::Top));
  img->SetFillAmount(0.125f);
  // An eighth reaches the top-right corner of the wide rectangle, not 45 degrees.
  EXPECT_NEAR(Area(img->Mesh()), 2500, 0.5f);
  // The diagonal is at y = 47.5 where x = 95, so this point lies just inside the sweep.
  EXPECT_TRUE(Covers(img->Mesh(), {95, 49}));
}

TEST_F(UiImage, SlicedKeepsCornersAndShrinksBordersThatDoNotFit) {
  Image* img = MakeImage({100, 60});
  img->SetSprite(SpriteOf(30, 30, 10));
  img->SetType(Image::Type::Sliced);
  const VertexHelper& mesh = img->Mesh();
  // Nine quads with four vertices each; neighbouring quads share none. The assert stops the test
  // before the indexing below could run past the end.
  ASSERT_EQ(mesh.vertices().size(), 36u);
  // First quad: the bottom-left corner, 10 x 10, from the sprite's bottom-left third.
  const auto& v = mesh.vertices();
  EXPECT_EQ(v[0].position, (Vec2{-50, -30}));
  EXPECT_EQ(v[2].position, (Vec2{-40, -20}));
  EXPECT_NEAR(v[0].uv.x, 0, 1e-6f);
  EXPECT_NEAR(v[0].uv.y, 1, 1e-6f);
  // The border is 10 of 30 pixels, a third of the sprite. Seen from the bottom, uv y falls from 1
  // to 2/3 across it.
  EXPECT_NEAR(v[2].uv.x, 1 / 3.0f, 1e-6f);
  EXPECT_NEAR(v[2].uv.y, 2 / 3.0f, 1e-6f);
  EXPECT_NEAR(Area(mesh), 6000, 0.01f);

  // Without the centre, eight quads remain: 8 * 4 = 32 vertices.
  img->SetFillCenter(false);
  EXPECT_EQ(img->Mesh().vertices().size(), 32u);

  // Only the width is too small. The height of 60 still holds two borders of 10, so the corner's
  // top-right vertex is at x = -7.5 + 7.5 = 0 and y = -30 + 10 = -20.
  img->rectTransform()->SetSizeDelta({15, 60});
  img->SetFillCenter(true);
  // 15 units cannot hold two 10-unit borders: each becomes 7.5.
  EXPECT_EQ(img->Mesh().vertices()[2].position, (Vec2{0, -20}));
}

TEST_F(UiImage, TiledRepeatsTheSpriteAndCutsTheLastTiles) {
  Image* img = MakeImage({50, 30});
  img->SetSprite(SpriteOf(20, 20));
  img->SetType(Image::Type::Tiled);
  const VertexHelper& mesh = img->Mesh();
  // 50 / 20 needs three columns and 30 / 20 needs two rows, so there are six tiles, the cut ones
  // included. Their total area is exactly the image's 50 * 30.
  ASSERT_EQ(mesh.vertices().size(), 6u * 4);
  EXPECT_NEAR(Area(mesh), 1500, 0.01f);
  // The third tile of the first row is half a tile: half the uv width, from the left.
  const auto& v = mesh.vertices();
  // Four vertices per tile put the start of the third tile at index 8 and its top-right corner at
  // index 10.
  EXPECT_NEAR(v[8].position.x, -25 + 40, 1e-4f);
  EXPECT_NEAR(v[10].uv.x, 0.5f, 1e-6f);
}

TEST_F(UiImage, PreserveAspectAndNativeSize) {
  Image* img = MakeImage({100, 100});
  img->SetSprite(SpriteOf(200, 100));
  img->SetPreserveAspect(true);
  const auto& v = img->Mesh().vertices();
  // The sprite is twice as wide as high, so in a 100 x 100 rectangle it takes the full width and a
  // height of 50, centred.
  EXPECT_EQ(v[0].position, (Vec2{-50, -25}));
  EXPECT_EQ(v[2].position, (Vec2{50, 25}));
  // Stretched anchors would make the size depend on the parent. SetNativeSize has to bring
  // anchorMax back to anchorMin before the sprite's 200 x 100 can be the real size.
  img->rectTransform()->SetAnchors({0, 0}, {1, 1});
  img->SetNativeSize();
  EXPECT_EQ(img->rectTransform()->anchorMax(), (Vec2{0, 0}));
  EXPECT_EQ(img->rectTransform()->rect().size(), (Vec2{200, 100}));
  EXPECT_NEAR(img->preferredWidth(), 200, 1e-4f);
}

TEST_F(UiImage, SpriteUvFollowsItsRectangleInTheAtlas) {
  Image* img = MakeImage({10, 10});
  auto tex = std::make_shared<render::Texture>(100, 50);
  auto s = std::make_shared<render::Sprite>();
  s->texture = tex;
  s->rect = {20, 10, 40, 20};  // y from the top row
  img->SetSprite(s);
  render::DrawList list;
  Canvas::BuildDrawList(world, {1080, 1920}, list);
  // An assert rather than an expect, because the lines below index the first batch.
  ASSERT_EQ(list.Batches().size(), 1u);
  EXPECT_EQ(list.Batches()[0].texture, tex.get());
  const auto& v = list.Batches()[0].vertices;
  // Bottom-left corner of the image: the sprite's left edge and its bottom row.
  EXPECT_NEAR(v[0].uv.x, 0.2f, 1e-6f);
  // In a texture 100 wide and 50 high the sprite ends at row 10 + 20 = 30, giving 30 / 50 = 0.6 at
  // the bottom and 10 / 50 = 0.2 at the top. Its columns 20 to 60 give 0.2 to 0.6.
  EXPECT_NEAR(v[0].uv.y, 0.6f, 1e-6f);
  EXPECT_NEAR(v[2].uv.x, 0.6f, 1e-6f);
  EXPECT_NEAR(v[2].uv.y, 0.2f, 1e-6f);
}

TEST_F(UiImage, RawImageMapsItsUvRectangleFromTheBottom) {
  GameObject* go = GameObject::Create("raw", canvas);
  RectTransform::Ensure(go);
  auto* raw = go->AddComponent<RawImage>();
  raw->SetTexture(std::make_shared<render::Texture>(64, 32));
  raw->SetUVRect({0, 0, 0.5f, 0.25f});
  raw->SetNativeSize();
  // The native size counts only the part the uv rectangle shows: 64 * 0.5 = 32 by 32 * 0.25 = 8.
  EXPECT_EQ(raw->rectTransform()->rect().size(), (Vec2{32, 8}));
  const auto& v = raw->Mesh().vertices();
  EXPECT_NEAR(v[0].uv.y, 1, 1e-6f);      // bottom-left: the texture's bottom row
  EXPECT_NEAR(v[1].uv.y, 0.75f, 1e-6f);  // top-left
  EXPECT_NEAR(v[2].uv.x, 0.5f, 1e-6f);
}

TEST_F(UiImage, CanvasGroupAlphaAndRendererTintMultiplyIntoVertices) {
  Image* img = MakeImage({10, 10});
  // No sprite is set; the image still draws a plain quad in this colour.
  img->SetColor({1, 0.5f, 0.5f, 0.8f});
  auto* group = canvas->AddComponent<CanvasGroup>();
  group->alpha = 0.5f;
  img->SetRendererColor({0.5f, 1, 1, 1});
  render::DrawList list;
  Canvas::BuildDrawList(world, {1080, 1920}, list);
  ASSERT_EQ(list.Batches().size(), 1u);
  Color c = list.Batches()[0].vertices[0].color;
  // Each channel is the product of image colour, renderer tint and, for alpha, the group: red 1 *
  // 0.5, green 0.5 * 1, alpha 0.8 * 1 * 0.5 = 0.4.
  EXPECT_NEAR(c.r, 0.5f, 1e-6f);
  EXPECT_NEAR(c.g, 0.5f, 1e-6f);
  EXPECT_NEAR(c.a, 0.4f, 1e-6f);
  group->alpha = 0;
  // The list is emptied first so that the count below comes from the second build alone. A fully
  // transparent group must add no triangles, not invisible ones.
  list.Clear();
  Canvas::BuildDrawList(world, {1080, 1920}, list);
  EXPECT_EQ(list.TriangleCount(), 0u);
}
