/*
 * Runs UI tweens on a driven clock and checks where positions, sizes, colours and alphas end up,
 * and how a tween stops when it is killed. Each test starts tweens on one box under the test
 * canvas, or on its components, advances the driver and reads the values back. Frames are 0.05 s
 * long, so exact end values are checked a little after a tween's duration has passed, and values
 * on the way with a tolerance.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "UiTestCanvas.h"
#include "engine/Driver.h"
#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/text/TextLayoutCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITween.h"

using namespace engine;
using namespace engine::ui;

namespace {

struct UiTweens : ::testing::Test {
  // The driver makes the world and hands back a reference, so it is declared first and goes last.
  Driver driver;
  World& world = driver.AddWorld("ui tweens");
  World::Scope scope{world};
  GameObject* canvas = nullptr;
  GameObject* box = nullptr;

  void SetUp() override {
    driver.SetFrameInterval(0.05);
    canvas = MakeTestCanvas();
    box = GameObject::Create("box", canvas);
    RectTransform::Ensure(box);
  }
  RectTransform* Rt() { return RectTransform::Of(box); }
};

}  // namespace

TEST_F(UiTweens, AnchoredMoveAndSizeReachTheirEndsOnTheClock) {
  UITween::AnchorPos(Rt(), {100, -40}, 1).SetEase(Ease::Linear);
  UITween::SizeDelta(Rt(), {300, 200}, 0.5f).SetEase(Ease::Linear);
  driver.Advance(0.5);
  // Halfway along a linear move to 100 is 50; one frame moves it by 5, so a tolerance of 6 allows
  // for being a frame off.
  EXPECT_NEAR(Rt()->anchoredPosition().x, 50, 6);
  EXPECT_NEAR(Rt()->sizeDelta().x, 300, 1e-3f);
  driver.Advance(0.6);
  EXPECT_EQ(Rt()->anchoredPosition(), (Vec2{100, -40}));
  // The Transform follows: the box's centre is 100 right of the screen's.
  EXPECT_NEAR(Rt()->transform().LocalPosition().x, 100, 1e-4f);

  // Two tweens run on the same property at once. Each must write only its own axis, or they would
  // undo each other and not both reach 0.
  UITween::AnchorPosY(Rt(), 0, 0.2f);
  UITween::AnchorPosX(Rt(), 0, 0.2f);
  driver.Advance(0.3);
  EXPECT_EQ(Rt()->anchoredPosition(), (Vec2{0, 0}));
}

TEST_F(UiTweens, FadesOfGroupsAndGraphicsAndKillingByTarget) {
  auto* group = box->AddComponent<CanvasGroup>();
  auto* image = box->AddComponent<Image>();
  image->SetColor({1, 0, 0, 1});
  UITween::Fade(group, 0, 0.5f);
  UITween::ColorTo(image, {0, 0, 1, 0.5f}, 0.5f);
  driver.Advance(0.6);
  EXPECT_EQ(group->alpha, 0);
  EXPECT_EQ(image->color(), (Color{0, 0, 1, 0.5f}));

  UITween::Fade(image, 1, 1);
  driver.Advance(0.3);
  float a = image->color().a;
  EXPECT_GT(a, 0.5f);
  // The result is the number of tweens killed: the fade alone, since the colour tween on the same
  // image has already finished.
  EXPECT_EQ(Tween::KillTweensOf(image), 1);
  driver.Advance(0.5);
  // Exact equality: a killed tween leaves the value where it was and does not jump to its end.
  EXPECT_EQ(image->color().a, a);

  // A tween whose component goes stops quietly.
  Tween orphan = UITween::Fade(group, 1, 1);
  Destroy(group);
  driver.Advance(1.1);
  EXPECT_FALSE(orphan.IsActive());
}

TEST_F(UiTweens, FadingALabelKeepsItsLayout) {
  auto* label = box->AddComponent<Text>();
  Rt()->SetSizeDelta({400, 100});
  label->SetText("<color=#00FF00>みどり</color>しろ");
  Color first = label->Mesh().vertices().front().color;
  // Taken after the mesh was read, so the lookups for the first layout are already counted and do
  // not blur the comparison below.
  auto stats = text::TextLayoutCache::Instance().GetStats();
  UITween::Fade(label, 0.25f, 0.5f);
  driver.Advance(0.6);
  // The tagged run keeps its colour; every glyph takes the label's alpha.
  Color faded = label->Mesh().vertices().front().color;
  EXPECT_EQ(faded.g, first.g);
  EXPECT_NEAR(faded.a, first.a * 0.25f, 1e-5f);
  auto after = text::TextLayoutCache::Instance().GetStats();
  // Hits and misses together count every lookup; an equal sum means the fade did not ask for a
  // layout at all, not even a cached one.
  EXPECT_EQ(after.hits + after.misses, stats.hits + stats.misses);
}

TEST_F(UiTweens, AShakeStaysWithinItsStrengthAndEndsWhereItStarted) {
  Rt()->SetAnchoredPosition({10, 20});
  UITween::ShakeAnchorPos(Rt(), 1, 20, 10, 90, true);
  float farthest = 0;
  for (int i = 0; i < 20; ++i) {
    driver.Advance(0.05);
    Vec2 off = Rt()->anchoredPosition() - Vec2{10, 20};
    farthest = std::max(farthest, off.Length());
    EXPECT_LE(off.Length(), 20.01f);
  }
  // Without this, a shake that never moved would pass the limit in the loop.
  EXPECT_GT(farthest, 5);
  driver.Advance(0.1);
  EXPECT_EQ(Rt()->anchoredPosition(), (Vec2{10, 20}));
}

TEST_F(UiTweens, AJumpRisesByItsPowerAtTheMiddleOfEachHopAndLandsAtTheEnd) {
  UITween::JumpAnchorPos(Rt(), {100, 0}, 10, 1, 1);
  driver.Advance(0.05);  // the tween starts on the frame after it was made
  driver.Advance(0.5);
  EXPECT_NEAR(Rt()->anchoredPosition().y, 10, 0.5f);
  EXPECT_NEAR(Rt()->anchoredPosition().x, 50, 6);
  driver.Advance(0.6);
  EXPECT_EQ(Rt()->anchoredPosition(), (Vec2{100, 0}));

  // Two hops: each as high as the one, and on the ground in between.
  UITween::JumpAnchorPos(Rt(), {300, 0}, 10, 2, 1);
  // 100 is far above a jump of 10, so it stays and fails the check below if no frame falls near
  // the middle.
  float lowestMiddle = 100, highest = 0;
  for (int i = 0; i < 24; ++i) {
    driver.Advance(0.05);
    const float x = Rt()->anchoredPosition().x, y = Rt()->anchoredPosition().y;
    highest = std::max(highest, y);
    // The way from 100 to 300 has its middle at 200, where the first hop lands. At about 10 per
    // frame, a band of 20 to each side catches a few frames.
    if (x > 180 && x < 220) lowestMiddle = std::min(lowestMiddle, y);
  }
  EXPECT_NEAR(highest, 10, 0.5f);
  EXPECT_LT(lowestMiddle, 2);
  EXPECT_EQ(Rt()->anchoredPosition(), (Vec2{300, 0}));
}
