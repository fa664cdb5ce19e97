/*
 * Checks how a background picture is loaded, cached, shown and laid out, through the manager that
 * the scene test world provides. A picture that is not cached arrives on a later frame, so the
 * tests start a load, step the world until a callback sets a flag, and then read the layers. The
 * load calls recorded by the content object tell a cached picture from one fetched again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "frame/data/ApplicationStartUpDataSO.h"
#include "frame/scenes/BackgroundManager.h"
#include "tests/frame/SceneTestWorld.h"

namespace {

struct BackgroundManagerTest : SceneTestWorld {
  static constexpr const char* Name = PictureSceneManager::Picture;
  // Counts the recorded calls that equal "load:" plus the address prefix plus the name, so showing
  // a cached picture leaves the number as it was. The cast makes the signed result of std::count
  // comparable with literals such as 1u.
  size_t Loads(const std::string& name) const {
    return static_cast<size_t>(
        std::count(content->Calls().begin(), content->Calls().end(),
                   "load:" + std::string(BackgroundManager::AddressPrefix) + name));
  }
  engine::GameObject* BackObject() const {
    return background->Back()->BackgroundImage()->gameObject();
  }
};

TEST_F(BackgroundManagerTest, ShowsAPictureLoadedByNameOnce) {
  int done = 0;
  background->ShowBackground(Name, false, [&] { ++done; });
  // The picture is not cached yet, so the callback must wait for a later frame and cannot run
  // inside the call.
  EXPECT_EQ(done, 0);
  ASSERT_TRUE(StepUntil([&] { return done > 0; }, 10));
  EXPECT_EQ(background->CurrentBackGroundTextureName(), Name);
  EXPECT_TRUE(BackObject()->ActiveSelf());
  ASSERT_NE(background->CachedTexture(Name), nullptr);
  EXPECT_EQ(background->Back()->Sprite()->texture, background->CachedTexture(Name));
  EXPECT_EQ(Loads(Name), 1u);

  // The picture already shown: at once, nothing loaded or set again.
  auto sprite = background->Back()->Sprite();
  background->ShowBackground(Name, false, [&] { ++done; });
  EXPECT_EQ(done, 2);
  EXPECT_EQ(background->Back()->Sprite(), sprite);
  EXPECT_EQ(Loads(Name), 1u);
}

TEST_F(BackgroundManagerTest, APreloadedPictureShowsInTheSameCall) {
  bool loaded = false;
  background->LoadAsyncTexture(Name,
                               [&](const engine::render::TexturePtr& t) { loaded = t != nullptr; });
  ASSERT_TRUE(StepUntil([&] { return loaded; }, 10));
  // Loading alone only fills the cache: no picture becomes current and the image object stays off
  // until ShowBackground is called.
  EXPECT_EQ(background->CurrentBackGroundTextureName(), "");
  EXPECT_FALSE(BackObject()->ActiveSelf());
  bool shown = false;
  // With the texture cached, the callback runs before the call returns. Passing true gives the
  // layer the texture's own size, here 4 by 2.
  background->ShowBackground(Name, true, [&] { shown = true; });
  EXPECT_TRUE(shown);
  EXPECT_EQ(background->Back()->SizeDelta(), engine::Vec2(4, 2));  // native size
  EXPECT_EQ(Loads(Name), 1u);
}

TEST_F(BackgroundManagerTest, OverlappingLoadsOfOneNameKeepTheFirstTexture) {
  engine::render::TexturePtr first, second;
  background->LoadAsyncTexture(Name, [&](const engine::render::TexturePtr& t) { first = t; });
  // The second request starts before the first has finished, so the cache cannot answer it and
  // both are sent to the content, which makes two loads. The texture that arrives first is kept,
  // and both callers receive that same one.
  background->LoadAsyncTexture(Name, [&](const engine::render::TexturePtr& t) { second = t; });
  ASSERT_TRUE(StepUntil([&] { return first && second; }, 10));
  EXPECT_EQ(first, second);
  EXPECT_EQ(background->CachedTexture(Name), first);
  EXPECT_EQ(Loads(Name), 2u);
}

TEST_F(BackgroundManagerTest, APictureThatCannotLoadNeverCompletesAndKeepsTheOldOne) {
  bool done = false;
  background->ShowBackground(Name, false, [&] { done = true; });
  ASSERT_TRUE(StepUntil([&] { return done; }, 10));
  done = false;
  background->ShowBackground("missing.png", false, [&] { done = true; });
  // A good picture is given at most 10 steps in these tests, so 30 without a callback means
  // failure and not slowness. Code that waits for the callback gets no sign that a load has
  // failed.
  Step(30);
  EXPECT_FALSE(done);
  EXPECT_EQ(background->CurrentBackGroundTextureName(), Name);
  EXPECT_EQ(background->Back()->Sprite()->texture, background->CachedTexture(Name));
}

TEST_F(BackgroundManagerTest, InitLaysOutFromTheStartUpRecordAndLeavesClearedFlagsAlone) {
  // Wraps one record in a table under key 16, parses it and returns the entry found for
  // BuzzerQuiz. The entry is returned by value, so it stays valid after the parsed table is gone.
  auto parse = [](const std::string& record) {
    auto so = common::ApplicationStartUpDataSO::FromJson(
        "{\"Data\": [{\"key\": 16, \"value\": " + record + "}]}");
    EXPECT_TRUE(so.has_value());
    return *so->Data.TryGetValue(common::Constants::ApplicationID::BuzzerQuiz);
  };
  auto record =
      parse(R"({"_backGroundAnchorPresets": 1, "_scrennMatchMode": 0, "_matchWidthOrHeight": 0.25,
      "_referenceResolution": {"x": 1125, "y": 2436}, "reamostColor": {"r": 0.1, "g": 0.2, "b": 0.3, "a": 1},
      "isShowReamost": false, "backGroundImageType": 1, "isShowUVScroll": false})");
  // The layers start in opposite states while the record holds false for both flags. If a false
  // flag were applied, the UV scroll layer would be switched off, so finding it still on shows
  // that false is ignored.
  background->HideRearmost();
  background->ShowUVScroll();
  background->Init(record);
  engine::ui::CanvasScaler* scaler = background->CanvasScaler();
  EXPECT_EQ(scaler->screenMatchMode, engine::ui::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
  EXPECT_EQ(scaler->referenceResolution, engine::Vec2(1125, 2436));
  EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 0.25f);
  EXPECT_EQ(background->GetReamostColor(), engine::Color(0.1f, 0.2f, 0.3f, 1));
  EXPECT_FALSE(
      background->Rearmost()->RearmostImage()->gameObject()->ActiveSelf());  // as the scene left it
  EXPECT_TRUE(background->UVScroll()->UVScrollImage()->gameObject()->ActiveSelf());
  EXPECT_EQ(background->Back()->BackgroundImage()->type(), engine::ui::Image::Type::Sliced);
  EXPECT_EQ(background->Back()->BackgroundImage()->rectTransform()->anchorMin(),
            engine::Vec2(0.5f, 1));

  // The match value is taken only in the width-or-height mode; set flags show their layers.
  auto expand = parse(R"({"_scrennMatchMode": 1, "_matchWidthOrHeight": 0.9, "isShowReamost": true,
      "isShowUVScroll": true})");
  // Both layers are now off, the rearmost one since the start of the test, so each true flag has a
  // visible effect.
  background->HideUVScroll();
  background->Init(expand);
  EXPECT_EQ(scaler->screenMatchMode, engine::ui::CanvasScaler::ScreenMatchMode::Expand);
  // Mode 1 ignores the 0.9 of this record, so the 0.25 from the first record is still there.
  EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 0.25f);
  EXPECT_TRUE(background->Rearmost()->RearmostImage()->gameObject()->ActiveSelf());
  EXPECT_TRUE(background->UVScroll()->UVScrollImage()->gameObject()->ActiveSelf());
}

TEST_F(BackgroundManagerTest, TurningToPortraitTwiceTurnsOnce) {
  engine::Vec3 size = background->DefaultSizeDelta();
  // With a width of zero the comparison of height and old width below would prove nothing.
  ASSERT_GT(size.x, 0);
  background->OrientatePortrait();
  engine::Vec2 turned = background->Back()->SizeDelta();
  background->OrientatePortrait();
  // If the second call swapped the sides again, the picture would be back at its landscape size.
  EXPECT_EQ(background->Back()->SizeDelta(), turned);
  EXPECT_TRUE(background->IsPortrait());
  EXPECT_FLOAT_EQ(turned.y, size.x);
  background->OrientateLandscape();
  background->OrientateLandscape();
  EXPECT_EQ(background->Back()->SizeDelta(), size.xy());
  EXPECT_FALSE(background->IsPortrait());
}

TEST_F(BackgroundManagerTest, TheCameraCanBeSwitchedOffAndOn) {
  ASSERT_NE(background->BGCamera(), nullptr);
  background->DisableCamera();
  // The manager still returns the camera while its object is inactive, which is what lets
  // EnableCamera switch it on again.
  EXPECT_FALSE(background->BGCamera()->gameObject()->ActiveSelf());
  background->EnableCamera();
  EXPECT_TRUE(background->BGCamera()->gameObject()->ActiveSelf());
  background->RotateBackground(45);
  EXPECT_EQ(BackObject()->transform().LocalEulerAngles(), engine::Vec3(0, 0, 45));
}

}  // namespace
