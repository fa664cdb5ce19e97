// The barrel stage drawn headless, checked at the projected points of its parts.
#include <gtest/gtest.h>

#include <string>

#include "ZBKStageFixture.h"
#include "engine/render/HeadlessRenderer.h"
#include "frame/scenes/Template.h"
#include "games/zorbek/barrel/ZBKPrefabs.h"
#include "games/zorbek/barrel/ZBKVfxLose.h"
#include "support/Hue.h"
#include "ui/kit/Theme.h"

namespace zorbek {
namespace {

using engine::Color;
using engine::Vec3;

constexpr Color kSky{0.3f, 0.6f, 0.9f, 1};

// Renders the stage into a portrait picture and reads single pixels where chosen world points
// project. The expected places follow the camera and the model, so no reference picture is needed.
struct ZBKBarrelScreenshot : testing::ZBKStageWorld {
  engine::render::HeadlessRenderer renderer{1080, 1920};

  void SetUp() override {
    // This camera has an empty culling mask, so it adds no objects, only its colour behind the
    // stage. That gives the empty parts of the picture a known hue to test.
    auto* bg = engine::GameObject::Create("Background")->AddComponent<engine::render::Camera>();
    bg->depth = -1;
    bg->cullingMask = 0;
    bg->backgroundColor = kSky;
    manager->Init(6, 977, nullptr);
    Step();
  }
  Color At(const engine::render::Texture& pic, Vec3 world) const {
    return PixelAt(pic, Camera().WorldToScreenPoint(world));
  }
  // Model holes whose outside faces the camera squarely enough to be seen whole.
  bool Facing(int32_t m) const {
    // The collider's local -Z axis points out of the barrel. Its dot product with the unit vector
    // to the camera must exceed 0.6, which means the hole is turned less than about 53 degrees
    // away.
    engine::GameObject* col = Barrel().gameObject()->FindDeep("col_" + std::to_string(m));
    const Vec3 out = col->transform().Rotation() * Vec3{0, 0, -1};
    const Vec3 toCamera =
        (Camera().gameObject()->transform().Position() - col->transform().Position()).Normalized();
    return out.x * toCamera.x + out.y * toCamera.y + out.z * toCamera.z > 0.6f;
  }
  engine::render::TexturePtr Shot(const std::string& name) {
    auto pic = renderer.Render(world);
    EXPECT_TRUE(renderer.SaveScreenshot(LoggedWorld::OutputPath(name)));
    return pic;
  }
};

TEST_F(ZBKBarrelScreenshot, UsedHolesShowTheirMouthsAndTheOthersTheirCaps) {
  ASSERT_TRUE(renderer.Ok());
  auto pic = Shot("zorbek_barrel_holes.png");
  const auto& used = master->GetHoleLayoutData(6)->use_hole_ids;
  int mouths = 0, caps = 0;
  for (int32_t m = 1; m <= ZBKPrefabs::ModelHoles; ++m) {
    // Holes on the far side are hidden by the barrel itself, and their pixel would show some other
    // part.
    if (!Facing(m)) continue;
    const Vec3 centre =
        Barrel().gameObject()->FindDeep("col_" + std::to_string(m))->transform().Position();
    const Color c = At(*pic, centre);
    if (std::find(used.begin(), used.end(), m) != used.end()) {
      // A near-black pixel has no dependable hue, so the brightness sum is tested here instead of
      // SameHue.
      EXPECT_LT(c.r + c.g + c.b, 0.3f) << m;  // the dark mouth
      ++mouths;
    } else {
      EXPECT_TRUE(SameHue(c, ZBKPrefabs::CapWood)) << m;
      ++caps;
    }
  }
  // The loop would pass without checking anything if every hole were skipped. These minimums make
  // sure that both kinds were seen.
  EXPECT_GE(mouths, 1);
  EXPECT_GE(caps, 2);
  EXPECT_TRUE(SameHue(PixelAt(*pic, {30, 30}), kSky));
  EXPECT_TRUE(SameHue(
      At(*pic, manager->Pirate()->gameObject()->transform().Position() + Vec3{0, 0.35f, -0.1f}),
      ZBKPrefabs::Figure));
}

TEST_F(ZBKBarrelScreenshot, ASwordStabbedHomeShowsItsGripZoomedIn) {
  bool done = false;
  manager->StartStabbingSword(true, 1, 2, [&] { done = true; });
  StepUntil([&] { return done; }, 200);
  ASSERT_NE(manager->CurrentSword(), nullptr);
  auto pic = Shot("zorbek_barrel_stab.png");
  EXPECT_NEAR(Camera().fieldOfView, 30, 0.01);
  engine::GameObject* grip = manager->CurrentSword()->FindDeep("grip");
  // Sword ids count from 1 and the grip colours from 0, so sword 2 has the colour at index 1.
  EXPECT_TRUE(SameHue(At(*pic, grip->transform().Position()), ZBKPrefabs::Grips[1]));
}

TEST_F(ZBKBarrelScreenshot, APoppedFigureFliesInItsBurst) {
  ZBKGamePopUpData data;
  data.type = Constants::PiratePopUpType::Immediately;
  data.isPopUp = true;
  data.force = {0, 10, 0};
  manager->PlayPopupVfx(data, nullptr);
  Step(2);  // ten units a second: the figure is out of view within a quarter second
  auto pic = Shot("zorbek_barrel_pop.png");
  const Vec3 figure = manager->Pirate()->gameObject()->transform().Position();
  EXPECT_GT(figure.y, 0.8f);
  EXPECT_TRUE(SameHue(At(*pic, figure + Vec3{0, 0.35f, -0.1f}), ZBKPrefabs::Figure));
  // Sparks round the anchor the figure left.
  const engine::Vec2 at =
      Camera().WorldToScreenPoint(Barrel().GetPirateOriginTransform()->transform().Position());
  int sparks = 0;
  // Every fifth pixel of a 500-pixel square is sampled, 101 * 101 = 10,201 points. Strong red with
  // some green and little blue counts as a spark, and more than ten are needed, so a few stray
  // pixels do not pass.
  for (int dy = -250; dy <= 250; dy += 5)
    for (int dx = -250; dx <= 250; dx += 5) {
      const Color c = PixelAt(*pic, {at.x + dx, at.y + dy});
      sparks += c.r > 0.8f && c.g > 0.35f && c.b < 0.35f;
    }
  EXPECT_GT(sparks, 10);
}

TEST_F(ZBKBarrelScreenshot, TheLosersBannerDropsOverTheBarrelAndSettlesInTheMiddle) {
  // The template has to be registered before it is looked up by its path in the next statement.
  ZBKVfxLose::Register();
  auto* banner = Template(ZBKVfxLose::TemplatePath, ZBKVfxLose::TemplatePath)
                     .Instantiate(MakeScreenCanvas())
                     ->GetComponent<ZBKVfxLose>();
  ASSERT_NE(banner, nullptr);
  Step();
  const Color band = common::Theme::Current().danger;
  // Waiting above the screen, nothing of it shows.
  auto before = Shot("zorbek_banner_waiting.png");
  // The same pixel is read again after the drop. Its change to the band's colour shows that the
  // banner moved there.
  EXPECT_FALSE(SameHue(PixelAt(*before, {540, 960 + 140}), band));
  bool done = false;
  banner->Play([&] { done = true; });
  StepUntil([&] { return done; }, 200);
  ASSERT_TRUE(done);
  auto pic = Shot("zorbek_banner.png");
  // The red band's edge just inside its top and bottom, the barrel still seen round it.
  EXPECT_TRUE(SameHue(PixelAt(*pic, {540, 960 - 140}), band));
  EXPECT_TRUE(SameHue(PixelAt(*pic, {540, 960 + 140}), band));
  EXPECT_FALSE(SameHue(PixelAt(*pic, {540, 960 + 400}), band));
}

}  // namespace
}  // namespace zorbek
