/*
 * Checks the overlay that fades the screen to a colour and back: its alpha, whether it is on, when
 * a fade completes and what is drawn. FadeOut leaves the overlay on and opaque, and FadeIn starts
 * from that state and switches it off at the end. Fifteen steps of the test clock make up the
 * default half second.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/HeadlessRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "frame/scenes/FadeManager.h"
#include "tests/frame/FrameTestWorld.h"

namespace {

struct FadeManagerTest : FrameTestWorld {
  // Runs after the base constructor, so the world already exists when the overlay is created.
  FadeManager* fade = FadeManager::Create();
};

TEST_F(FadeManagerTest, TheOverlayIsOffAtStart) {
  ASSERT_NE(fade->OverlayImage(), nullptr);
  EXPECT_FALSE(fade->IsOverlayOn());
  EXPECT_EQ(FadeManager::Instance(), fade);
}

TEST_F(FadeManagerTest, BlackAndWhiteCompleteAfterHalfASecond) {
  struct Case {
    FadeManager::FadeColorType type;
    engine::Color color;
  };
  for (const Case c : {Case{FadeManager::FadeColorType::Black, {0, 0, 0, 1}},
                       Case{FadeManager::FadeColorType::White, {1, 1, 1, 1}}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    double start = clock.Now();
    // A negative time means that the callback has not run yet.
    double outAt = -1;
    fade->FadeOut(c.type, FadeManager::DefaultDuration, [&] { outAt = clock.Now(); });
    EXPECT_TRUE(fade->IsOverlayOn());
    // The overlay is on from the start but fully transparent, so the fade begins without a jump.
    EXPECT_EQ(fade->OverlayImage()->color(), c.color.WithAlpha(0));
    // Fifteen steps last 0.5 seconds, so after 14 the fade is at about 0.467 seconds, past half
    // alpha but not complete. The next step completes it.
    Step(14);
    EXPECT_LT(outAt, 0);
    EXPECT_GT(fade->OverlayImage()->color().a, 0.5f);
    Step(1);
    EXPECT_NEAR(outAt - start, 0.5, 1e-9);
    EXPECT_EQ(fade->OverlayImage()->color(), c.color);
    EXPECT_TRUE(fade->IsOverlayOn());  // a fade-out leaves the screen covered

    start = clock.Now();
    double inAt = -1;
    fade->FadeIn(c.type, FadeManager::DefaultDuration, [&] { inAt = clock.Now(); });
    EXPECT_EQ(fade->OverlayImage()->color(), c.color);
    Step(14);
    EXPECT_LT(inAt, 0);
    EXPECT_TRUE(fade->IsOverlayOn());
    Step(1);
    EXPECT_NEAR(inAt - start, 0.5, 1e-9);
    EXPECT_FLOAT_EQ(fade->OverlayImage()->color().a, 0);
    EXPECT_FALSE(fade->IsOverlayOn());
  }
}

TEST_F(FadeManagerTest, ATypeWithoutColourNeverCompletes) {
  int completed = 0;
  fade->FadeOut(FadeManager::FadeColorType::None, 0.5f, [&] { ++completed; });
  fade->FadeIn(FadeManager::FadeColorType::None, 0.5f, [&] { ++completed; });
  // Sixty steps are two seconds, four times the requested duration. Code that waits for a fade
  // without a colour would wait for ever.
  Step(60);
  EXPECT_EQ(completed, 0);
  EXPECT_FALSE(fade->IsOverlayOn());
}

TEST_F(FadeManagerTest, HideFadeAndSettingBeforeFadeInSwitchTheOverlayAtOnce) {
  fade->SettingBeforeFadeIn(FadeManager::FadeColorType::White);
  EXPECT_TRUE(fade->IsOverlayOn());
  EXPECT_EQ(fade->OverlayImage()->color(), engine::Color(1, 1, 1, 1));
  fade->HideFade();
  EXPECT_FALSE(fade->IsOverlayOn());
}

TEST_F(FadeManagerTest, TheOverlayCoversEveryOtherCanvasOnScreen) {
  // A red game canvas with a high order of its own.
  auto* canvasObject = engine::GameObject::Create("GameCanvas");
  engine::ui::RectTransform::Ensure(canvasObject);
  canvasObject->AddComponent<engine::ui::Canvas>()->sortingOrder = 100;
  auto* scaler = canvasObject->AddComponent<engine::ui::CanvasScaler>();
  scaler->uiScaleMode = engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {1080, 1920};
  auto* red = engine::GameObject::Create("Red", canvasObject);
  auto* rect = engine::ui::RectTransform::Ensure(red);
  // Anchors at the corners and a size delta of zero stretch the image over its whole canvas, so
  // both sampled pixels are red without the overlay.
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetSizeDelta({0, 0});
  red->AddComponent<engine::ui::Image>()->SetColor({1, 0, 0, 1});

  engine::render::HeadlessRenderer renderer(108, 192);
  ASSERT_TRUE(renderer.Ok());
  // Each call renders the world again, so the same lambda can be used before and after a fade.
  // Pixel 54, 96 is the middle of 108 by 192.
  auto centre = [&] { return renderer.Render(world)->GetPixel(54, 96); };
  auto corner = [&] { return renderer.Render(world)->GetPixel(1, 1); };
  EXPECT_NEAR(centre().r, 1, 0.02f);

  fade->FadeOut(FadeManager::FadeColorType::White);
  Step(15);
  // Green is the channel that tells the two apart: red has none and white has it in full, while
  // their red channels are equal.
  EXPECT_NEAR(centre().g, 1, 0.02f);
  EXPECT_NEAR(corner().g, 1, 0.02f);
  fade->FadeIn(FadeManager::FadeColorType::White);
  Step(15);
  EXPECT_NEAR(centre().g, 0, 0.02f);
  EXPECT_NEAR(centre().r, 1, 0.02f);
}

}  // namespace
