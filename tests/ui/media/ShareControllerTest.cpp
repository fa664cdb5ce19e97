/*
 * Runs the whole share of a game result: the controller borrows the result object, captures it
 * with a background and a logo, puts it back and hands the picture to the share sheet. Fakes take
 * the place of the sheet and the gallery, so a test can load the PNG that was handed over and
 * decide when the sheet reports. A share starts with Share, does its work in later frames and
 * stays busy until that report, which is why the tests step the world first and call Report
 * afterwards. The last tests cover the registered template, the camera capture and the picture
 * panel by themselves.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "frame/bridge/NativeShareManager.h"
#include "frame/scenes/Template.h"
#include "platform/device/FakeGallery.h"
#include "platform/device/FakeShareSheet.h"
#include "tests/ui/media/MediaTestWorld.h"
#include "ui/share/CameraRender.h"
#include "ui/share/ShareComposition.h"
#include "ui/share/ShareController.h"
#include "ui/share/UIDrawingPicturePanel.h"
#include "ui/text/DeviceLanguage.h"

using common::ShareController;
using engine::Color;

namespace {

// The fixture paints the result panel in kResultColor. The other colours belong to the share
// picture itself, and the two logo colours tell which language's logo was captured.
constexpr Color kResultColor = Color::FromRGBA8(0x2E, 0xA0, 0x5A);
constexpr Color kRearmost = Color::FromRGBA8(0xFF, 0xE9, 0xA8);
constexpr Color kLogoJa = Color::FromRGBA8(0xD9, 0x43, 0x4E);
constexpr Color kLogoEn = Color::FromRGBA8(0x2C, 0x5A, 0xA0);

// Compares alpha as well as the three colours. The default tolerance of 0.02 is about 5 steps of
// an 8-bit channel (0.02 * 255 = 5.1).
bool Near(Color a, Color b, float tolerance = 0.02f) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

// A result screen (a 600 x 400 panel, second of three children of the game's canvas), the
// share controller, the share manager and a share sheet that reports when the test says.
struct ShareControllerTest : MediaTestWorld {
  // The test keeps its own pointers to the fakes, to read what they received and to send the
  // sheet's report.
  std::shared_ptr<platform::FakeShareSheet> sheet = std::make_shared<platform::FakeShareSheet>();
  std::shared_ptr<platform::FakeGallery> gallery = std::make_shared<platform::FakeGallery>();
  engine::GameObject* gameCanvas = nullptr;
  engine::GameObject* result = nullptr;
  ShareController* controller = nullptr;

  ShareControllerTest() {
    // The fakes go in before the share manager and the controller exist, so neither can pick up
    // another service first.
    platform::DeviceServices::Of(world).SetShareSheet(sheet);
    platform::DeviceServices::Of(world).SetGallery(gallery);
    engine::GameObject::Create("NativeShareManager")->AddComponent<NativeShareManager>();
    gameCanvas = engine::GameObject::Create("GameCanvas");
    engine::ui::RectTransform::Ensure(gameCanvas);
    gameCanvas->AddComponent<engine::ui::Canvas>();
    // Header and Footer put the result at sibling index 1, neither first nor last. Putting it back
    // at the end of the canvas would give index 2 and be noticed.
    engine::GameObject::Create("Header", gameCanvas);
    result = engine::GameObject::Create("ResultView", gameCanvas);
    auto* rt = engine::ui::RectTransform::Ensure(result);
    rt->SetSizeDelta({600, 400});
    // The position and the scale differ from the defaults of 0 and 1, so a share that resets them
    // instead of restoring them fails the checks.
    rt->SetAnchoredPosition({0, -300});
    result->transform().SetLocalScale({0.9f, 0.9f, 1});
    result->AddComponent<engine::ui::Image>()->SetColor(kResultColor);
    engine::GameObject::Create("Footer", gameCanvas);
    controller = ShareController::Create(nullptr);
  }

  // The PNG handed to the share sheet by call `index`.
  engine::render::TexturePtr SharedPicture(size_t index) const {
    // Gives null for a call that has not happened, so callers assert on the result before reading
    // pixels.
    if (index >= sheet->Calls().size()) return nullptr;
    return engine::render::Texture::LoadFile(sheet->Calls()[index].request.filePath);
  }
};

TEST_F(ShareControllerTest, TheSharedPictureIs1125By2000WithTheBackgroundTheLogoAndTheResult) {
  struct Case {
    SystemLanguage language;
    Color logo;
    const char* file;
  };
  for (Case c : {Case{SystemLanguage::Japanese, kLogoJa, "share_image_ja.png"},
                 Case{SystemLanguage::English, kLogoEn, "share_image_en.png"}}) {
    // One controller serves both rounds, so the logo has to follow a language that was set after
    // the controller was made.
    common::DeviceLanguage::SetOverride(c.language);
    std::vector<std::string> calls;
    ShareController::Param p;
    p._shareObj = result;
    p._offset = {0, 200, 0};
    p._hashTag = "#kestrona #buzzerquiz";
    // The callbacks hold references to this round's locals. That works because the round sends its
    // own report before it ends, so the last callback runs while they still exist.
    p._preCallback = [&] { calls.push_back("pre"); };
    p._postCallback = [&] {
      calls.push_back("post");
      // The post callback comes while the result is still under the share root. It returns to the
      // game canvas after this, but before the sheet's report.
      EXPECT_EQ(result->Parent(), controller->_shareUIRoot.Get());
    };
    p._onComplete = [&] { calls.push_back("complete"); };
    // Calls add up over the rounds, so the count before sharing is the index of the new call: 0
    // for Japanese, 1 for English. The gallery gains one picture per share in step with it.
    const size_t index = sheet->Calls().size();
    controller->Share(p);
    EXPECT_TRUE(calls.empty());  // at the end of the frame
    EXPECT_TRUE(controller->IsSharing());
    ASSERT_TRUE(StepUntil([&] { return sheet->Calls().size() > index; }, 5));
    EXPECT_EQ(calls, (std::vector<std::string>{"pre", "post"}));
    EXPECT_EQ(sheet->Calls()[index].request.text, "#kestrona #buzzerquiz");
    EXPECT_EQ(gallery->SavedImages().size(), index + 1);

    auto png = SharedPicture(index);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->Width(), 1125);
    EXPECT_EQ(png->Height(), 2000);
    // Rows count down from the top, so this point is near the lower left corner, clear of both the
    // logo and the result. By the same count the centre is row 1000, which puts row 792 about 200
    // above it and row 1110 below it.
    EXPECT_TRUE(Near(png->GetPixel(20, 1980), kRearmost));
    EXPECT_TRUE(Near(png->GetPixel(135, 200), c.logo));        // the logo band's left end
    EXPECT_TRUE(Near(png->GetPixel(562, 792), kResultColor));  // 200 up from the centre
    EXPECT_TRUE(Near(png->GetPixel(562, 1110), kRearmost));    // not where it stood on screen
    EXPECT_EQ(png->GetPixel(5, 5).a, 1);
    ASSERT_TRUE(png->SavePNG(OutputPath(c.file)));

    // Back where it was on screen, though the share sheet is still open.
    EXPECT_EQ(result->Parent(), gameCanvas);
    EXPECT_EQ(result->SiblingIndex(), 1);
    EXPECT_NEAR(engine::ui::RectTransform::Of(result)->anchoredPosition().y, -300, 1e-3);
    EXPECT_FLOAT_EQ(result->transform().LocalScale().x, 0.9f);
    EXPECT_TRUE(controller->_shareRoot->ActiveSelf());

    // Completion waits for the sheet, not for the picture. Only the report runs the complete
    // callback, hides the share root and ends the busy state.
    sheet->Report(index, {platform::ShareOutcome::Shared, "chat"});
    EXPECT_EQ(calls, (std::vector<std::string>{"pre", "post", "complete"}));
    EXPECT_FALSE(controller->_shareRoot->ActiveSelf());
    EXPECT_FALSE(controller->IsSharing());
  }
}

TEST_F(ShareControllerTest, ASecondShareInTheSameFrameIsDroppedCleanly) {
  // All three callbacks of the second share feed one counter, so a dropped share that runs even
  // one of them shows up.
  int firstDone = 0, secondCalls = 0;
  ShareController::Param first;
  first._shareObj = result;
  first._onComplete = [&] { ++firstDone; };
  ShareController::Param second;
  second._shareObj = result;
  second._preCallback = [&] { ++secondCalls; };
  second._postCallback = [&] { ++secondCalls; };
  second._onComplete = [&] { ++secondCalls; };
  controller->Share(first);
  controller->Share(second);
  // Leaves several frames for a wrongly queued second share to reach the sheet.
  Step(5);
  ASSERT_EQ(sheet->Calls().size(), 1u);
  controller->Share(second);  // while the sheet is open
  Step(3);
  EXPECT_EQ(sheet->Calls().size(), 1u);
  sheet->Report(0, {platform::ShareOutcome::Shared, ""});
  EXPECT_EQ(firstDone, 1);
  EXPECT_EQ(secondCalls, 0);
  EXPECT_EQ(result->Parent(), gameCanvas);
  EXPECT_EQ(result->SiblingIndex(), 1);

  // Free again afterwards.
  controller->Share(second);
  ASSERT_TRUE(StepUntil([&] { return sheet->Calls().size() == 2; }, 5));
  // Pre and post make 2. The complete callback is still due, since this sheet has not reported.
  EXPECT_EQ(secondCalls, 2);
}

TEST_F(ShareControllerTest, AShareSheetInUseElsewhereEndsTheShareInsteadOfBlockingIt) {
  // Opens the sheet through the share manager directly and never reports, so it is still taken
  // when the controller asks for it.
  NativeShareManager::Instance()->Share(std::make_shared<engine::render::Texture>(4, 4), "other",
                                        false);
  Step(2);
  ASSERT_EQ(sheet->Calls().size(), 1u);
  bool done = false;
  ShareController::Param p;
  p._onComplete = [&] { done = true; };
  controller->Share(p);
  Step(2);
  // The controller gets no sheet of its own, yet it still runs the complete callback and becomes
  // free. A caller waiting for completion would otherwise hang.
  EXPECT_TRUE(done);
  EXPECT_FALSE(controller->IsSharing());
  EXPECT_EQ(sheet->Calls().size(), 1u);
}

TEST_F(ShareControllerTest, WithoutAnObjectOnlyTheBackgroundAndLogoAreCapturedAtTheSetSize) {
  common::DeviceLanguage::SetOverride(SystemLanguage::English);
  controller->SetSize(864, 1107);
  controller->SetReamostColor(Color(0.2f, 0.3f, 0.9f, 1));
  EXPECT_TRUE(Near(controller->GetReamostColor(), Color(0.2f, 0.3f, 0.9f, 1)));
  auto back = std::make_shared<engine::render::Texture>(32, 32, Color(1, 0, 1, 1));
  // Magenta appears nowhere else in this test, so any trace of the back picture is easy to tell
  // from the blue behind it. Hiding it must leave just the blue in the first capture.
  controller->SetBackgroundTexture(back, false);
  controller->SetBackgroundAnchor(AnchorPresets::StretchAll);
  controller->HideBackground();
  // An empty Param is valid: there is no object to move and no callback to run.
  controller->Share({});
  ASSERT_TRUE(StepUntil([&] { return sheet->Calls().size() == 1; }, 5));
  auto png = SharedPicture(0);
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(png->Width(), 864);
  EXPECT_EQ(png->Height(), 1107);
  EXPECT_TRUE(Near(png->GetPixel(10, 1100), Color(0.2f, 0.3f, 0.9f, 1)));
  // The centre of 864 by 1107, where a shared object without an offset would stand.
  EXPECT_TRUE(Near(png->GetPixel(432, 553), Color(0.2f, 0.3f, 0.9f, 1)));
  // An outcome of NotShared ends the share too; without that the second Share below would be
  // dropped as busy.
  sheet->Report(0, {platform::ShareOutcome::NotShared, ""});

  // The back picture, shown, covers the colour.
  controller->ShowBackground();
  controller->Share({});
  ASSERT_TRUE(StepUntil([&] { return sheet->Calls().size() == 2; }, 5));
  png = SharedPicture(1);
  ASSERT_NE(png, nullptr);
  EXPECT_TRUE(Near(png->GetPixel(432, 900), Color(1, 0, 1, 1)));
}

TEST_F(ShareControllerTest, TheTemplateIsRegisteredByName) {
  common::ShareComposition::Register();
  ASSERT_TRUE(TemplateRegistry::Has("ShareController"));
  Template t("ShareController", "ShareController");
  engine::GameObject* o = t.Instantiate(nullptr);
  ASSERT_NE(o, nullptr);
  auto* made = o->GetComponent<ShareController>();
  ASSERT_NE(made, nullptr);
  EXPECT_FALSE(made->_shareRoot->ActiveSelf());
  // The template's instance has the same default size that the first test finds in its PNG.
  EXPECT_EQ(made->Width(), 1125);
  EXPECT_EQ(made->Height(), 2000);
}

TEST_F(ShareControllerTest, CameraRenderReadsFromTheLowerLeftAndPicturePanelsKeepTheirPicture) {
  engine::GameObject* camObj = engine::GameObject::Create("Cam");
  auto* cam = camObj->AddComponent<engine::render::Camera>();
  cam->backgroundColor = Color(0, 1, 0, 1);
  // The target is larger than the capture, 40 by 30 against 20 by 10, so the shot's width shows
  // that the requested size is used and not the target's.
  cam->targetTexture = std::make_shared<engine::render::Texture>(40, 30);
  auto shot =
      common::util::CameraRender::TakeScreenShot(cam, common::util::TextureFormat::RGB24, 20, 10);
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->Width(), 20);
  EXPECT_TRUE(Near(shot->GetPixel(3, 3), Color(0, 1, 0, 1)));
  // Without a camera the capture returns null, which callers have to expect.
  EXPECT_EQ(
      common::util::CameraRender::TakeScreenShot(nullptr, common::util::TextureFormat::RGB24, 4, 4),
      nullptr);

  engine::GameObject* panelObj = engine::GameObject::Create("Panel");
  auto* panel = panelObj->AddComponent<common::ui::UIDrawingPicturePanel>();
  // The panel draws through an Image that must be assigned before SetTexture; here both sit on the
  // same object.
  panel->_picturePanel = panelObj->AddComponent<engine::ui::Image>();
  panel->SetTexture(shot);
  auto first = panel->Sprite();
  ASSERT_NE(first, nullptr);
  // A pivot of 0.5 centres the picture horizontally on its panel.
  EXPECT_FLOAT_EQ(first->pivot.x, 0.5f);
  EXPECT_EQ(panel->_picturePanel->sprite(), first);
  panel->SetTexture(nullptr);  // keeps the previous picture
  EXPECT_EQ(panel->_picturePanel->sprite(), first);
}

}  // namespace
