// The test scenes that need no server, each opened on its own as `kestrona-player --scene`
// opens it, pressed as a developer would, with a screenshot of what it shows.
#include <gtest/gtest.h>

#include <set>

#include "TestSceneWorld.h"
#include "devtools/tools/testscenes/NativeShareTest.h"
#include "devtools/tools/testscenes/TestSceneSettings.h"
#include "devtools/tools/testscenes/VfxTest.h"
#include "devtools/tools/testscenes/WebViewAudio.h"
#include "devtools/tools/testscenes/ZBKLoseTest.h"
#include "devtools/tools/testscenes/ZBKTest.h"
#include "engine/scene3d/ParticleBurst.h"
#include "engine/ui/RectTransform.h"
#include "games/zorbek/barrel/ZBKVfxLose.h"
#include "games/zorbek/data/ZBKMasterDataManager.h"
#include "platform/device/FakeWebView.h"
#include "support/Hue.h"
#include "ui/vfx/VfxManager.h"

namespace {

TEST(VfxTestScene, ScattersTheDownloadedStarsAtTheirPlaceAndPlaysTheFinishBanner) {
  SceneWorld w(devtools::kVfxTestSceneName);
  auto* test = w.Find<devtools::VfxTest>();
  ASSERT_NE(test, nullptr);
  test->OnClickStart();
  // The stars are downloaded, so the burst appears some frames after the press and has to be
  // waited for.
  ASSERT_TRUE(w.StepUntil([&] { return w.Find<engine::scene3d::ParticleBurst>() != nullptr; }));
  auto* burst = w.Find<engine::scene3d::ParticleBurst>();
  engine::Vec3 at = burst->gameObject()->transform().Position();
  EXPECT_EQ(at.x, 0);
  EXPECT_EQ(at.y, 0);
  EXPECT_EQ(at.z, 50);
  // Gives the stars a few frames to spread before the picture is taken.
  w.Step(8);
  auto picture = w.Screenshot("test_vfx.png");
  // The stars fly out around the middle of the screen, in front of the camera.
  int yellow = 0;
  // Samples the 400 x 400 square around (270, 480) at every fourth pixel, which makes 100 x 100 =
  // 10,000 samples. More than ten in the star's hue are enough, so the exact scatter does not
  // matter.
  for (int y = 280; y < 680; y += 4)
    for (int x = 70; x < 470; x += 4)
      yellow += SameHue(PixelAt(*picture, {static_cast<float>(x), static_cast<float>(y)}),
                        engine::Color::FromRGBA8(0xFF, 0xD6, 0x3A))
                    ? 1
                    : 0;
  EXPECT_GT(yellow, 10);

  test->OnClickFinish();
  auto* vfx = common::VfxManager::Instance();
  ASSERT_NE(vfx, nullptr);
  // The list is read with front() next, so the test stops here if the banner does not arrive.
  ASSERT_TRUE(w.StepUntil([&] { return !vfx->VfxList().empty(); }));
  EXPECT_EQ(vfx->VfxList().front()->Name(), "FinishVfx");
  w.Step(10);
  w.Screenshot("test_vfx_finish.png");
  // Both effects end on their own.
  EXPECT_TRUE(w.StepUntil([&] { return !w.Find<engine::scene3d::ParticleBurst>(); }));
}

TEST(ZBKLoseTestScene, DropsTheLosingBannerInAndReplacesItOnEachPress) {
  SceneWorld w(devtools::kZBKLoseTestSceneName);
  auto* test = w.Find<devtools::ZBKLoseTest>();
  ASSERT_NE(test, nullptr);
  // The prefab arrives some frames after the scene opens, and the press needs it to make the
  // banner.
  ASSERT_TRUE(w.StepUntil([&] { return test->_prefab != nullptr; }));
  test->OnClick();
  engine::GameObject* first = test->_loseVfx.Get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Parent(), test->_canvasRoot.Get());
  auto* rect = engine::ui::RectTransform::Of(first);
  EXPECT_GT(rect->anchoredPosition().y, 0);  // above, dropping
  // The drop is an animation; after 60 frames the banner must rest within one unit of its place.
  w.Step(60);
  EXPECT_NEAR(rect->anchoredPosition().y, 0, 1);
  w.Screenshot("test_zbk_lose.png");
  test->OnClick();
  // One frame for the old banner to leave the canvas root, so that the count of children below
  // sees just the new one.
  w.Step();
  // Compares addresses only; `first` may no longer point to a living object and must not be
  // dereferenced from here on.
  EXPECT_NE(test->_loseVfx.Get(), first);
  EXPECT_EQ(test->_canvasRoot->Children().size(), 1u);
}

TEST(ZBKTestScene, DrawsAHundredGenresFromTheMasterWithoutTheRandomOne) {
  SceneWorld w(devtools::kZBKTestSceneName);
  auto* test = w.Find<devtools::ZBKTest>();
  ASSERT_NE(test, nullptr);
  // The draws come from the master data, so nothing is pressed until it has loaded.
  ASSERT_TRUE(w.StepUntil([&] { return test->MasterLoaded(); }));
  test->RandomGenreTest();
  int logged = 0;
  // rfind with position 0 can match only at the start, so it is a prefix test: a line "id:5"
  // counts, a line with "id:" further in does not.
  for (const auto& entry : w.log) logged += entry.second.rfind("id:", 0) == 0;
  EXPECT_EQ(logged, devtools::ZBKTest::kDraws);
  const auto* master = zorbek::ZBKMasterDataManager::Instance();
  int total = 0;
  for (const auto& [id, count] : test->Counts()) {
    // The random entry stands for a choice among the others, so drawing it would give no real
    // genre.
    EXPECT_NE(id, master->RandomGenreID());
    EXPECT_NE(master->GetGenreData(id), nullptr) << id;
    total += count;
  }
  // The counts add up to the number of draws, so no draw was lost or counted twice.
  EXPECT_EQ(total, devtools::ZBKTest::kDraws);
  // Guards against a draw that keeps returning the same genre, which the checks above would let
  // through.
  EXPECT_GT(test->Counts().size(), 1u);
  w.Step();
  w.Screenshot("test_zbk.png");
}

TEST(NativeShareTestScene, ShowsTheCamerasPictureAtScreenSizeAfterTheFrame) {
  SceneWorld w(devtools::kNativeShareTestSceneName);
  auto* test = w.Find<devtools::NativeShareTest>();
  ASSERT_NE(test, nullptr);
  test->TakeScreenShot();
  EXPECT_FALSE(test->image->sprite());  // not within the frame of the press
  // The picture is taken once the frame is over, so the sprite can be checked only after stepping.
  w.Step(2);
  auto sprite = test->image->sprite();
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->texture->Width(), SceneWorld::kWidth);
  EXPECT_EQ(sprite->texture->Height(), SceneWorld::kHeight);
  EXPECT_EQ(sprite->pivot.x, 0);
  EXPECT_EQ(sprite->pivot.y, 0);
  EXPECT_EQ(test->camera->targetTexture, nullptr);  // its own target again: the screen
  // The red square the camera sees, at a quarter from the left and an eighth from the top.
  EXPECT_TRUE(
      SameHue(sprite->texture->GetPixel(145, 230), engine::Color::FromRGBA8(0xE2, 0x4C, 0x4A)));
  w.Step();
  w.Screenshot("test_native_share.png");
}

TEST(WebViewAudioScene, OpensAViewWithABottomMarginAndCallsThePagesScript) {
  auto views = std::make_shared<platform::FakeWebViewFactory>();
  // The fake factory goes in through this hook because the scene opens its view while it starts:
  // the view is expected right after construction, without a step.
  SceneWorld w(devtools::kWebViewAudioSceneName, [views](engine::World& world) {
    platform::DeviceServices::Of(world).SetWebViews(views);
  });
  auto* test = w.Find<devtools::WebViewAudio>();
  ASSERT_NE(test, nullptr);
  EXPECT_TRUE(w.Logged("aaaaa"));
  // The test must stop here if there is no view, since front() on an empty list is undefined.
  ASSERT_EQ(views->Views().size(), 1u);
  const auto& view = *views->Views().front();
  EXPECT_FALSE(view.options.transparent);
  EXPECT_TRUE(view.visible);
  EXPECT_EQ(view.margins[0], 0);
  EXPECT_EQ(view.margins[1], 0);
  EXPECT_EQ(view.margins[2], 0);
  // The margins run left, top, right, bottom, so the last one alone is set.
  EXPECT_EQ(view.margins[3], devtools::WebViewAudio::kBottomMargin);
  // The packaged setting names no page, so nothing outside is loaded.
  EXPECT_EQ(devtools::TestSceneSettings::Load().webViewTestPage, "");
  EXPECT_TRUE(view.lastUrl.empty());
  // Plays the page's side: a message and an error raised on the fake must each reach the scene's
  // callback, which logs it.
  view.PageMessage("hello");
  view.PageError("404");
  EXPECT_TRUE(w.Logged("CallFromJS[hello]"));
  EXPECT_TRUE(w.Logged("CallOnError[404]"));
  test->OnClick();
  // The button calls into the page; the fake keeps the script as its latest action instead of
  // running it.
  EXPECT_EQ(view.actions.back(), "js test('abcdef')");
  w.Screenshot("test_webview_audio.png");
}

}  // namespace
