// The 3D stage drawn headless: what shows at the projected points of its parts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/World.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/scene3d/ScenePass.h"
#include "support/Barrel3DScene.h"
#include "support/Hue.h"

using namespace engine;
using namespace engine::scene3d;

namespace {

// Falls back to the working directory when the variable is not set. The directory itself is not
// created here.
std::string OutputPath(const std::string& name) {
  const char* dir = std::getenv("KESTRONA_TEST_OUTPUT");
  return std::string(dir ? dir : ".") + "/" + name;
}

// Members are built in this order and destroyed in reverse: the world uses the clock, and the
// scope makes the world current before the scene is built in SetUp.
struct BarrelScreenshot : ::testing::Test {
  ManualClock clock;
  World world{clock, "barrel3d"};
  World::Scope scope{world};
  Barrel3DScene scene;
  render::HeadlessRenderer renderer{Barrel3DScene::kWidth, Barrel3DScene::kHeight};

  void SetUp() override { scene.Build(); }
  Color At(const render::Texture& pic, Vec3 world) const {
    Vec2 p = scene.camera->WorldToScreenPoint(world);
    // Screen points count y from the bottom and texture rows from the top, so y 0 becomes the last
    // row, Height() - 1. The parameter hides the fixture's world here.
    return pic.GetPixel(static_cast<int>(p.x), pic.Height() - 1 - static_cast<int>(p.y));
  }
  Color AtPixel(const render::Texture& pic, Vec2 p) const {
    return pic.GetPixel(static_cast<int>(p.x), pic.Height() - 1 - static_cast<int>(p.y));
  }
  void Expect(const render::Texture& pic) const {
    EXPECT_TRUE(SameHue(At(pic, scene.swordOutside), Barrel3DScene::kSword));
    // This point of the blade lies behind the wall, so the barrel's colour is the right answer.
    EXPECT_TRUE(SameHue(At(pic, scene.swordInside), Barrel3DScene::kBarrel));
    EXPECT_TRUE(SameHue(At(pic, scene.figureBody), Barrel3DScene::kFigure));
    EXPECT_TRUE(SameHue(At(pic, scene.barrelBelly), Barrel3DScene::kBarrel));
    EXPECT_TRUE(SameHue(AtPixel(pic, {30, 1880}), Barrel3DScene::kBackground));
    EXPECT_TRUE(SameHue(AtPixel(pic, {540, 700}), Barrel3DScene::kButton));
  }
  // Pixels of the sword's hue between the hole and the end of the blade inside the barrel:
  // the wall hides them all when the depth is right.
  int SwordPixelsInsideTheWall(const render::Texture& pic) const {
    Vec2 hole = scene.camera->WorldToScreenPoint(scene.holeCentre);
    Vec2 inside = scene.camera->WorldToScreenPoint(scene.swordInside);
    int n = 0;
    // Scans a band 20 pixels beyond both points in y. In x it stops 25 pixels short of the hole,
    // which keeps the visible part of the blade out of the count. The inner end must project to
    // the left of the hole, or the loop is empty and the count is 0.
    for (int y = static_cast<int>(std::min(hole.y, inside.y)) - 20;
         y < static_cast<int>(std::max(hole.y, inside.y)) + 20; ++y)
      for (int x = static_cast<int>(inside.x) - 10; x < static_cast<int>(hole.x) - 25; ++x)
        if (SameHue(AtPixel(pic, {static_cast<float>(x), static_cast<float>(y)}),
                    Barrel3DScene::kSword))
          ++n;
    return n;
  }
};

}  // namespace

TEST_F(BarrelScreenshot, TheDepthBufferShowsTheSwordOutsideTheWallAndHidesItInside) {
  ASSERT_TRUE(renderer.Ok());
  auto pic = renderer.Render(world);
  // Saved before the checks, so the picture is there to look at when one of them fails.
  ASSERT_TRUE(renderer.SaveScreenshot(OutputPath("scene3d_barrel.png")));
  Expect(*pic);
  EXPECT_EQ(SwordPixelsInsideTheWall(*pic), 0);
}

TEST_F(BarrelScreenshot, PaintersOrderAloneLetsTheSwordShowThroughTheWall) {
  // Set before rendering, and on this test's own world, so the depth test's picture is not
  // affected.
  ScenePass::Of(world).order = ScenePass::Order::Painter;
  auto pic = renderer.Render(world);
  ASSERT_TRUE(renderer.SaveScreenshot(OutputPath("scene3d_barrel_painter.png")));
  // Where parts do not cut through each other, sorting alone still gives the right colour.
  EXPECT_TRUE(SameHue(At(*pic, scene.figureBody), Barrel3DScene::kFigure));
  EXPECT_TRUE(SameHue(At(*pic, scene.swordOutside), Barrel3DScene::kSword));
  // Sorting whole faces cannot order a blade that cuts through the wall's faces.
  EXPECT_GT(SwordPixelsInsideTheWall(*pic), 50);
}
