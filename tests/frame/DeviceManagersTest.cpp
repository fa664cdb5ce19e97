/*
 * Drives the managers that talk to the device and checks what reaches it. DeviceWorld swaps in
 * fakes for the share sheet, gallery, web views, browser and vibration; a test calls a manager,
 * steps the world, then reads the calls the fake recorded or makes it answer. Sharing needs that
 * order, because the sheet is reached only during a step and the share stays open until the sheet
 * reports or time runs out. The desktop share and the background observer run on a plain
 * HostedWorld without these fakes.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "frame/bridge/ApplicationBackgroundObserver.h"
#include "frame/time/DeviceClock.h"
#include "frame/bridge/NativeShareManager.h"
#include "frame/bridge/VibrationWrapper.h"
#include "frame/bridge/WebViewManager.h"
#include "platform/device/DeviceServices.h"
#include "platform/device/FakeBrowser.h"
#include "platform/device/FakeGallery.h"
#include "platform/device/FakeShareSheet.h"
#include "platform/device/FakeVibration.h"
#include "platform/device/FakeWebView.h"
#include "support/HostedWorld.h"

namespace fs = std::filesystem;

namespace {
// A player with fake device services, its folders below the test output.
struct DeviceWorld : HostedWorld {
  // The test and the device services share these fakes, so a test can read recorded calls and send
  // answers while the managers use the same objects.
  std::shared_ptr<platform::FakeShareSheet> sheet = std::make_shared<platform::FakeShareSheet>();
  std::shared_ptr<platform::FakeGallery> gallery = std::make_shared<platform::FakeGallery>();
  std::shared_ptr<platform::FakeWebViewFactory> views =
      std::make_shared<platform::FakeWebViewFactory>();
  std::shared_ptr<platform::FakeBrowser> browser = std::make_shared<platform::FakeBrowser>();
  std::shared_ptr<platform::FakeVibration> vibration = std::make_shared<platform::FakeVibration>();
  explicit DeviceWorld(const std::string& name) : HostedWorld(false) {
    auto& d = platform::DeviceServices::Of(world);
    // Each test passes its own name, so emptying the folder leaves the output of the other tests
    // alone.
    fs::path root = fs::path(std::getenv("KESTRONA_TEST_OUTPUT")) / "device" / name;
    fs::remove_all(root);
    d.Settings().UseRoot(root.string());
    d.SetShareSheet(sheet);
    d.SetGallery(gallery);
    d.SetWebViews(views);
    d.SetBrowser(browser);
    d.SetVibration(vibration);
  }
};

engine::render::TexturePtr Picture() {
  return std::make_shared<engine::render::Texture>(4, 4, engine::Color(1, 0, 0, 1));
}
}  // namespace

TEST(NativeShareManager, SavesThePictureAtTheFrameEndAndSharesIt) {
  DeviceWorld w("share");
  // A fixed time and zone make the file name predictable: 1704164645 seconds after the epoch is
  // 2024-01-02 03:04:05 UTC, hence 20240102030405.png. The call to tzset makes the changed TZ take
  // effect in the running process.
  DeviceClock::SetSource([] { return DeviceClock::TimePoint(std::chrono::seconds(1704164645)); });
  setenv("TZ", "UTC", 1);
  tzset();
  auto* share = engine::GameObject::Create("Share")->AddComponent<NativeShareManager>();
  // The two callbacks add different amounts, so the total tells which of them ran: 1 means the
  // first alone, 101 would mean both.
  int completed = 0;
  share->Share(Picture(), "#Kestrona #BuzzerQuiz", true, [&] { ++completed; });
  share->Share(Picture(), "second", true, [&] { completed += 100; });  // same frame: dropped
  // The manager counts as busy from the call to Share on, although the sheet has not been asked
  // for anything yet.
  EXPECT_TRUE(share->IsSharing());
  EXPECT_TRUE(w.sheet->Calls().empty());
  w.Step();
  ASSERT_EQ(w.sheet->Calls().size(), 1u);
  // Kept by value, because its path is compared again after a second call has been recorded.
  const platform::FakeShareSheet::Call call = w.sheet->Calls()[0];
  EXPECT_EQ(fs::path(call.request.filePath).filename(), "20240102030405.png");
  EXPECT_EQ(call.request.text, "#Kestrona #BuzzerQuiz");
  EXPECT_EQ(call.request.subject, "");
  EXPECT_GT(fs::file_size(call.request.filePath), 0u);
  ASSERT_EQ(w.gallery->SavedImages().size(), 1u);
  EXPECT_EQ(w.gallery->SavedImages()[0].album, "kestrona");
  EXPECT_TRUE(w.Logged("share image save path:" + call.request.filePath));
  EXPECT_TRUE(w.Logged("Permision result:Granted"));

  // Reports are addressed by call number. The result takes effect inside Report: sharing ends and
  // the callback runs without another step.
  w.sheet->Report(0, {platform::ShareOutcome::Shared, "chat"});
  EXPECT_FALSE(share->IsSharing());
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(w.Logged("Share result: Shared, selected app: chat"));

  // A second share in the same second replaces the file; a refused gallery does not stop it.
  w.gallery->SetPermission(platform::GalleryPermission::Denied);
  // The report above has freed the manager, so this share is accepted. It also passes an empty
  // callback, which has to be allowed.
  share->Share(Picture(), "#again", false, {});
  w.Step();
  ASSERT_EQ(w.sheet->Calls().size(), 2u);
  EXPECT_EQ(w.sheet->Calls()[1].request.filePath, call.request.filePath);
  EXPECT_EQ(w.gallery->SavedImages().size(), 1u);  // not asked to save this time
}

TEST(NativeShareManager, ASheetThatNeverReportsFreesSharingAfterTheTimeOut) {
  DeviceWorld w("share-timeout");
  auto* share = engine::GameObject::Create("Share")->AddComponent<NativeShareManager>();
  int completed = 0;
  share->Share(Picture(), "#a", true, [&] { ++completed; });
  w.Step();
  ASSERT_EQ(w.sheet->Calls().size(), 1u);
  // The two advances add up to one and a half times the limit, so the first step still falls
  // inside it and the second lies past it.
  w.clock.Advance(NativeShareManager::ShareTimeoutSeconds / 2);
  w.Step();
  EXPECT_TRUE(share->IsSharing());
  w.clock.Advance(NativeShareManager::ShareTimeoutSeconds);
  w.Step();
  EXPECT_FALSE(share->IsSharing());
  // Giving up still runs the callback, so a caller waiting for the end of the share is not left
  // hanging.
  EXPECT_EQ(completed, 1);

  // Adding 10 keeps this callback apart from the first: 11 at the end means one run of each.
  share->Share(Picture(), "#b", true, [&] { completed += 10; });
  w.Step();
  ASSERT_EQ(w.sheet->Calls().size(), 2u);
  // The abandoned sheet reporting late changes nothing of the running share.
  w.sheet->Report(0, {platform::ShareOutcome::Shared, "late"});
  EXPECT_TRUE(share->IsSharing());
  EXPECT_EQ(completed, 1);
  // Call 1 belongs to the running share, so this report ends it. The callback runs although
  // nothing was shared, as it signals the end and not success.
  w.sheet->Report(1, {platform::ShareOutcome::NotShared, ""});
  EXPECT_FALSE(share->IsSharing());
  EXPECT_EQ(completed, 11);
}

TEST(NativeShareManager, TheDesktopSheetCompletesTheShare) {
  // No fakes are installed here, so the share goes through the services the world provides by
  // itself. They must finish within the single step below, with no report from the test.
  HostedWorld w(false);
  auto& d = platform::DeviceServices::Of(w.world);
  fs::path root = fs::path(std::getenv("KESTRONA_TEST_OUTPUT")) / "device" / "desktop-share";
  fs::remove_all(root);
  d.Settings().UseRoot(root.string());
  auto* share = engine::GameObject::Create("Share")->AddComponent<NativeShareManager>();
  bool done = false;
  share->Share(Picture(), "#Kestrona #Quorvel", true, [&] { done = true; });
  w.Step();
  EXPECT_TRUE(done);
  EXPECT_FALSE(share->IsSharing());
  // Each comparison adds 0 or 1, so entries without the .png extension are passed over in the
  // count.
  size_t shared = 0;
  for (const auto& e : fs::directory_iterator(d.Settings().ShareDirectory()))
    shared += e.path().extension() == ".png";
  EXPECT_EQ(shared, 1u);
  EXPECT_TRUE(fs::exists(fs::path(d.Settings().PicturesDirectory()) / "kestrona"));
}

TEST(WebViewManager, OpensAViewWithHeaderAndShieldAndClosesIt) {
  DeviceWorld w("webview");
  engine::Screen::SetSize(1080, 1920);
  auto* root = engine::GameObject::Create("WebView");
  auto* header = engine::GameObject::Create("Header", root);
  auto* shield = engine::GameObject::Create("Shield", root);
  // Both start switched off, so finding them on later proves that opening the view did it.
  header->SetActive(false);
  shield->SetActive(false);
  auto* manager = root->AddComponent<WebViewManager>();
  manager->_headerRoot = header;
  manager->_shield = shield;
  // Gives the manager a frame to start before it is asked to open anything.
  w.Step();

  // The first handle is 1. The space in the address must reach the view as %20, and the log shows
  // the encoded form too.
  int h = manager->OpenURL("https://example.com/help page");
  EXPECT_EQ(h, 1);
  ASSERT_EQ(w.views->Views().size(), 1u);
  auto view = w.views->Views()[0];
  EXPECT_EQ(view->lastUrl, "https://example.com/help%20page");
  EXPECT_TRUE(view->visible);
  EXPECT_TRUE(header->ActiveSelf());
  EXPECT_TRUE(shield->ActiveSelf());
  EXPECT_TRUE(w.Logged("OpenURL:https://example.com/help%20page"));
  EXPECT_FALSE(view->options.transparent);

  // Hiding takes away the header but leaves the shield up; only Close below removes both.
  manager->Hide(h);
  EXPECT_FALSE(header->ActiveSelf());
  EXPECT_TRUE(shield->ActiveSelf());
  manager->Show(h);
  EXPECT_TRUE(header->ActiveSelf());
  manager->Reload(h);
  manager->GoBack(99);  // no view: nothing
  // The last recorded action is still the reload, which shows that the unknown handle 99 reached
  // no view.
  EXPECT_EQ(view->actions.back(), "reload");

  manager->Close(h);
  EXPECT_FALSE(header->ActiveSelf());
  EXPECT_FALSE(shield->ActiveSelf());
  // Header and shield go within Close itself, while the view is checked only after one more frame.
  w.Step();
  EXPECT_FALSE(view->alive);
  EXPECT_EQ(manager->OpenCount(), 0u);
}

TEST(WebViewManager, PlacesTheHelpPageBelowTheHeader) {
  DeviceWorld w("webview-help");
  engine::Screen::SetSize(540, 960);
  // Neither header nor shield is assigned here, so opening and closing a page must also work
  // without them.
  auto* manager = engine::GameObject::Create("WebView")->AddComponent<WebViewManager>();
  w.Step();
  manager->OpenLoomLetPage();
  EXPECT_EQ(manager->handle, 1);
  auto view = w.views->Views().at(0);
  // Half the design size: 140 design pixels are 70 screen pixels; the bottom margin is negative.
  EXPECT_EQ(
      (std::vector<int>{view->margins[0], view->margins[1], view->margins[2], view->margins[3]}),
      (std::vector<int>{0, 70, 0, -70}));
  EXPECT_TRUE(w.Logged("WebView Update Margines 540 960 0 70 0 -70"));
  manager->OnClickClose();
  // The value -1 marks that no page is held, and it is set as soon as the close button is handled.
  EXPECT_EQ(manager->handle, -1);
  EXPECT_EQ(manager->OpenCount(), 0u);
}

TEST(WebViewManager, PageMessagesOpenOnlyWebAddressesInTheBrowser) {
  DeviceWorld w("webview-messages");
  auto* manager = engine::GameObject::Create("WebView")->AddComponent<WebViewManager>();
  w.Step();
  manager->OpenURL("https://example.com/");
  auto view = w.views->Views().at(0);
  // The command is matched whatever its letter case and may follow a "js:" prefix. Its value must
  // be an http or https address with something after the slashes. A message without "=", with
  // another scheme or with another command opens nothing.
  struct Case {
    const char* msg;
    const char* opened;  // null: nothing opened
  } cases[] = {
      {"openurl=https://example.com/a", "https://example.com/a"},
      {"OPENURL=http://example.com/b", "http://example.com/b"},
      {"openurl=https://example.com/s?q=1&r=2",
       "https://example.com/s?q=1&r=2"},  // split at the first "="
      {"js:openUrl=https://example.com/c", "https://example.com/c"},
      {"openurl", nullptr},
      {"openurl=javascript:alert(1)", nullptr},
      {"openurl=file:///etc/passwd", nullptr},
      {"openurl=intent://x", nullptr},
      {"openurl=https://", nullptr},
      {"close=https://example.com/", nullptr},
  };
  for (const auto& c : cases) {
    // The browser's list grows over the whole loop, so each case compares with the size just
    // before its own message.
    size_t before = w.browser->Opened().size();
    view->PageMessage(c.msg);
    if (c.opened) {
      ASSERT_EQ(w.browser->Opened().size(), before + 1) << c.msg;
      EXPECT_EQ(w.browser->Opened().back(), c.opened);
    } else {
      EXPECT_EQ(w.browser->Opened().size(), before) << c.msg;
    }
  }
  EXPECT_TRUE(w.Logged("CallFromJS[openurl=https://example.com/a]"));
  EXPECT_TRUE(w.Logged("commandopenurl valuehttps://example.com/a"));
  // A page error is only logged here; it needs no step to show up.
  view->PageError("boom");
  EXPECT_TRUE(w.Logged("CallOnError[boom]"));
}

TEST(WebViewManager, HandlesStayUniqueWithSeveralViews) {
  DeviceWorld w("webview-handles");
  auto* manager = engine::GameObject::Create("WebView")->AddComponent<WebViewManager>();
  w.Step();
  int a = manager->OpenURL("https://a");
  int b = manager->OpenHTML("<p>b</p>", std::nullopt, "https://b base");
  EXPECT_EQ(w.views->Views().at(1)->lastUrl, "https://b%20base");
  manager->Close(a);
  int c = manager->OpenURL("https://c");
  // Numbering by the count of open views would fail here: b would be 2, and with a closed, the
  // next view would be 2 again.
  EXPECT_NE(c, b);
  EXPECT_EQ(manager->OpenCount(), 2u);
  manager->SetScreenResolution(0, 0);  // a zero design size must not divide by zero
  // Nothing is compared after this call. The test passes if the margins can be worked out at all
  // with a design size of zero.
  manager->OpenURL("https://d");
}

TEST(VibrationWrapper, PlaysThePatternsOnTheDevice) {
  DeviceWorld w("vibration");
  common::VibrationWrapper::Init();
  common::VibrationWrapper::Vibrate();
  common::VibrationWrapper::VibratePop();
  common::VibrationWrapper::VibratePeek();
  common::VibrationWrapper::VibrateNope();
  using P = platform::VibrationPattern;
  // Init is counted apart from the patterns and plays none itself, so one Init and four patterns
  // are expected, in the order of the calls.
  EXPECT_EQ(w.vibration->Inits(), 1);
  EXPECT_EQ(w.vibration->Patterns(), (std::vector<P>{P::Default, P::Pop, P::Peek, P::Nope}));
  EXPECT_TRUE(w.Logged("<color=lime>Vibration Init</color>"));
}

TEST(ApplicationBackgroundObserver, TellsEachChangeOnceAndTheValueToNewSubscribers) {
  HostedWorld w(false);
  auto* observer =
      engine::GameObject::Create("Background")->AddComponent<ApplicationBackgroundObserver>();
  std::vector<bool> seen;
  auto c = observer->IsBackgroundObservable().Subscribe([&](const bool& b) { seen.push_back(b); });
  w.world.SendApplicationPause(true);
  w.world.SendApplicationFocus(false);  // already in the background
  w.world.SendApplicationFocus(true);
  w.world.SendApplicationPause(false);
  // Subscribing delivers the current false at once. The pause adds true, losing focus while paused
  // adds nothing, and regaining focus and ending the pause together add a single false.
  EXPECT_EQ(seen, (std::vector<bool>{false, true, false}));
  c.Disconnect();
  // This would be a real change to true, so a size still at 3 shows that the disconnected
  // subscriber is no longer told.
  w.world.SendApplicationPause(true);
  EXPECT_EQ(seen.size(), 3u);
}
