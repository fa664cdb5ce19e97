// The development launchers: the local one with the development settings (debug on and off) and
// a random user, the room-matching one with and without the frame's managers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "devtools/martial/MARDevScenes.h"
#include "devtools/martial/MARLocalInitialize.h"
#include "devtools/tools/DebugMenuTemplates.h"
#include "engine/Scene.h"
#include "frame/content/Resources.h"
#include "frame/data/ApplicationDataManager.h"
#include "frame/debug/DebugMenu.h"
#include "server/UserDataManager.h"
#include "support/LoggedWorld.h"

namespace martial {
namespace {

namespace fs = std::filesystem;

// Stands an empty scene in for the martial scene while a test runs, and puts back whatever
// builder was there.
struct MartialSceneStandIn {
  const std::string name{MARLocalInitialize::SceneName};
  std::optional<engine::SceneRegistry::Builder> previous;
  MartialSceneStandIn() {
    // The builder is copied before Register puts the empty one under the same name; a later Find
    // would return the empty one.
    if (const auto* builder = engine::SceneRegistry::Find(name)) previous = *builder;
    engine::SceneRegistry::Register(name, [](engine::Scene&) {});
  }
  ~MartialSceneStandIn() {
    if (previous) engine::SceneRegistry::Register(name, *previous);
  }
};

// The package's assets with the development settings' debug flag set as given.
std::string AssetsWithDebug(bool isDebug) {
  const fs::path source = Resources::DefaultRoot();
  // Each flag value gets a folder of its own, so the two passes do not share a tree.
  const fs::path root = fs::path(LoggedWorld::OutputPath("martial-launcher-assets-")).string() +
                        (isDebug ? "on" : "off");
  std::error_code ec;
  // Clears what an earlier run left. remove_all deletes symlinks without following them, so the
  // linked source assets stay untouched.
  fs::remove_all(root, ec);
  fs::create_directories(root / "Env");
  // Everything except Env is only linked. Env has to be a real folder, because a file in it is
  // rewritten below and writing through a link would change the package's own copy.
  for (const auto& entry : fs::directory_iterator(source))
    if (entry.path().filename() != "Env")
      fs::create_directory_symlink(entry.path(), root / entry.path().filename(), ec);
  for (const auto& entry : fs::directory_iterator(source / "Env"))
    fs::copy_file(entry.path(), root / "Env" / entry.path().filename(), ec);
  // Written after the copy so that it replaces any file of that name. The temporary stream closes
  // at the end of the statement, so the text is on disk before the path is returned.
  std::ofstream(root / "Env" / "env-development.json")
      << "{\"isDebug\": " << (isDebug ? "true" : "false")
      << ", \"AppIdPUN\": \"kestrona-rooms-development\", \"imageOrigins\": []}";
  return root.string();
}

struct MartialLaunchers : LoggedWorld {
  // As a member it is constructed before the fixture's body runs, so the empty scene is registered
  // before the development scenes are.
  MartialSceneStandIn standIn;
  MartialLaunchers() {
    devtools::RegisterDebugMenuTemplates();
    RegisterDevScenes();
  }
  // Looks only in the fixture's own world; tests that boot a second world ask that one directly.
  bool MartialSceneLoaded() { return world.GetSceneByName(standIn.name) != nullptr; }
};

TEST_F(MartialLaunchers, TheLocalLauncherReadsTheDevelopmentSettingsAndStartsAsARandomUser) {
  for (bool isDebug : {true, false}) {
    SCOPED_TRACE(isDebug);
    engine::World w(clock, "local");
    engine::World::Scope inner(w);
    // The root must point at the prepared folder before Boot, since the launcher reads its
    // settings during start-up.
    Resources::SetRoot(AssetsWithDebug(isDebug));
    // Zero lies outside the range checked below, so a launcher that sets no user ID fails the
    // test.
    common::UserDataManager::SetUserID(0);
    w.Boot(std::string(kMartialLocalSceneName), nullptr);
    for (int i = 0; i < 5; ++i) {
      clock.Advance(kFrame);
      w.Frame();
    }
    auto* app = common::ApplicationDataManager::Instance();
    ASSERT_NE(app, nullptr);
    EXPECT_TRUE(app->IsDevelopment());
    EXPECT_EQ(app->IsDebug(), isDebug);
    EXPECT_EQ(DebugMenu::Instance() != nullptr, isDebug);
    EXPECT_EQ(engine::Log::Enabled(), isDebug);
    const int32_t user = common::UserDataManager::UserID();
    EXPECT_GE(user, MARLocalInitialize::MinUserID);
    EXPECT_LE(user, MARLocalInitialize::MaxUserID);
    EXPECT_NE(w.GetSceneByName(standIn.name), nullptr);
    // The log switch is static and the pass with debug off leaves it false, so it is turned back
    // on for whatever runs next.
    engine::Log::SetEnabled(true);
  }
}

TEST(MARLocalInitializeUserID, StaysInOneToNineHundredNinetyNineThousandNineHundredNinetyNine) {
  // Each bound starts at the opposite end, so the first draw already pulls both to a real value.
  int32_t lo = MARLocalInitialize::MaxUserID, hi = MARLocalInitialize::MinUserID;
  for (int i = 0; i < 20000; ++i) {
    const int32_t id = MARLocalInitialize::RandomUserID();
    ASSERT_GE(id, 1);
    ASSERT_LE(id, 999999);
    lo = std::min(lo, id);
    hi = std::max(hi, id);
  }
  // The draw spreads over the range rather than sticking to one end.
  EXPECT_LT(lo, 100000);
  // In an even draw about a tenth of the IDs lie above 900000, roughly 2000 of the 20000, so a
  // miss by chance is practically impossible.
  EXPECT_GT(hi, 900000);
}

TEST_F(MartialLaunchers, TheRoomMatchingLauncherStartsVersusOnlyOverTheFramesManagers) {
  // No managers: nothing is loaded.
  world.Boot(std::string(kMartialRoomMatchingDevSceneName), nullptr);
  Step(3);
  EXPECT_FALSE(MartialSceneLoaded());

  engine::World w(clock, "prepared");
  engine::World::Scope inner(w);
  // The manager has to exist in the new world before the launcher scene loads; the first half of
  // the test shows that nothing starts without it.
  auto* app =
      engine::GameObject::Create("Managers")->AddComponent<common::ApplicationDataManager>();
  app->SetMatchingMode(common::Constants::MatchingMode::Friend);
  w.LoadSceneAsync(std::string(kMartialRoomMatchingDevSceneName), engine::LoadSceneMode::Additive);
  for (int i = 0; i < 4; ++i) {
    clock.Advance(kFrame);
    w.Frame();
  }
  EXPECT_TRUE(app->IsVersusMode());
  EXPECT_NE(w.GetSceneByName(standIn.name), nullptr);
}

}  // namespace
}  // namespace martial
