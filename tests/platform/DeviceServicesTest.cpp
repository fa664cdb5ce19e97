/*
 * Checks the desktop versions of sharing, gallery, browser and web view through the files or the
 * call record they leave behind. Share sheet and gallery come from a World through
 * DeviceServices::Of, and UseRoot points their settings at a scratch folder before they are used.
 * The browser and the web view are built directly.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/Clock.h"
#include "engine/World.h"
#include "platform/device/DesktopBrowser.h"
#include "platform/device/DesktopWebView.h"
#include "platform/device/DeviceServices.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {
// Wipes the folder on entry, so each caller needs a name of its own.
fs::path TestDir(const std::string& name) {
  const char* out = std::getenv("KESTRONA_TEST_OUTPUT");
  fs::path dir = fs::path(out ? out : fs::temp_directory_path().string()) / "platform" / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}
}  // namespace

TEST(DesktopShareSheet, CopiesThePictureIntoTheShareFolderAndReportsShared) {
  engine::ManualClock clock;
  engine::World world(clock);
  auto& device = DeviceServices::Of(world);
  fs::path root = TestDir("share");
  device.Settings().UseRoot(root.string());
  fs::path picture = root / "20240102030405.png";
  // The temporary stream closes at the end of this statement, so the bytes are on disk before
  // Share copies the file.
  std::ofstream(picture, std::ios::binary) << "PNG";

  std::vector<ShareResult> results;
  device.GetShareSheet().Share({picture.string(), "", "#Kestrona #quiz"},
                               [&](const ShareResult& r) { results.push_back(r); });
  // Checked straight after the call: the callback has to run inside Share.
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].outcome, ShareOutcome::Shared);
  fs::path shared = fs::path(device.Settings().ShareDirectory()) / "20240102030405.png";
  EXPECT_TRUE(fs::exists(shared));
  // The hash tag goes into a text file beside the picture, with the same stem.
  std::ifstream text(fs::path(shared).replace_extension(".txt"));
  std::string hashTag;
  std::getline(text, hashTag);
  EXPECT_EQ(hashTag, "#Kestrona #quiz");

  // A missing picture still leads to a callback, so a caller waiting for a result is not left
  // hanging.
  device.GetShareSheet().Share({(root / "missing.png").string(), "", ""},
                               [&](const ShareResult& r) { results.push_back(r); });
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[1].outcome, ShareOutcome::NotShared);
}

TEST(DesktopGallery, SavesIntoTheAlbumFolderOfThePicturesFolder) {
  engine::ManualClock clock;
  engine::World world(clock);
  auto& device = DeviceServices::Of(world);
  device.Settings().UseRoot(TestDir("gallery").string());
  std::vector<uint8_t> png{0x89, 'P', 'N', 'G'};
  EXPECT_EQ(device.GetGallery().SaveImage(png, "kestrona", "a.png"), GalleryPermission::Granted);
  fs::path saved = fs::path(device.Settings().PicturesDirectory()) / "kestrona" / "a.png";
  EXPECT_EQ(fs::file_size(saved), png.size());
  // A name that tries to leave the album stays inside it.
  device.GetGallery().SaveImage(png, "../../x", "../b.png");
  EXPECT_TRUE(fs::exists(fs::path(device.Settings().PicturesDirectory()) / "x" / "b.png"));
}

TEST(DeviceSettings, DefaultsFollowTheXdgBaseDirectories) {
  const char* old = std::getenv("XDG_DATA_HOME");
  // Copied because the pointer from getenv may no longer be valid after setenv. Later, old serves
  // just as a null test.
  std::string saved = old ? old : "";
  setenv("XDG_DATA_HOME", "/tmp/xdg-data", 1);
  EXPECT_EQ(DeviceSettings::DefaultFilesDirectory(), "/tmp/xdg-data/kestrona");
  // The XDG rules say that a relative path is to be ignored.
  setenv("XDG_DATA_HOME", "relative/ignored", 1);
  EXPECT_NE(DeviceSettings::DefaultFilesDirectory(), "relative/ignored/kestrona");
  // The environment is shared by the whole process, so later tests need the old value back, or the
  // variable unset if it was unset before.
  if (old)
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
}

TEST(DesktopServices, RecordWhatTheyWouldOpen) {
  DesktopBrowser browser;
  browser.OpenURL("https://example.com/help");
  EXPECT_EQ(browser.Opened(), std::vector<std::string>{"https://example.com/help"});
  DesktopWebView view;
  view.Init({}, {});
  view.LoadURL("https://example.com/");
  view.SetVisibility(true);
  // Actions are kept as text in call order, so a change of wording or order shows here.
  EXPECT_EQ(view.Actions(),
            (std::vector<std::string>{"init", "load https://example.com/", "show"}));
}
