/*
 * Runs a test on a world whose clock moves only when the test steps it, with content answered by a
 * fake service. Construction starts capturing the log, empties a folder named after the running
 * test, points the device settings there and installs the fake. A test then fills the fake with
 * assets built by Asset or TemplateAsset, adds managers, steps frames and looks for whole log
 * lines with Logged.
 */
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "platform/content/ContentServices.h"
#include "platform/content/FakeContentService.h"
#include "platform/device/DeviceServices.h"

// One player world on a manual clock, with its files directory in the test's own folder, the
// log captured and a fake content service installed.
struct ContentTestWorld : ::testing::Test {
  engine::ManualClock clock;
  engine::World world{clock};
  engine::World::Scope scope{world};
  // Members are destroyed in reverse order, so this service, built from world.Io(), is released
  // here before the world and the clock below it go.
  std::shared_ptr<platform::FakeContentService> content =
      std::make_shared<platform::FakeContentService>(world.Io());
  std::vector<std::string> log;
  // Declared after log, so it is destroyed before the vector its listener appends to.
  engine::Connection logConnection;
  std::string filesDir;

  ContentTestWorld() {
    engine::Log::SetEnabled(true);
    engine::Log::SetConsole(false);
    logConnection = engine::Log::Listen(
        [this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
    const char* out = std::getenv("KESTRONA_TEST_OUTPUT");
    auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // A test B of suite A gets frame/A.B, under the system's temporary folder when the variable is
    // unset. Removing a folder that does not exist yet is no error.
    std::filesystem::path dir =
        std::filesystem::path(out ? out : std::filesystem::temp_directory_path().string()) /
        "frame" / (std::string(info->test_suite_name()) + "." + info->name());
    std::filesystem::remove_all(dir);
    filesDir = (dir / "files").string();
    platform::DeviceServices::Of(world).Settings().UseRoot(dir.string());
    platform::DeviceServices::Of(world).Settings().SetFilesDirectory(filesDir);
    platform::ContentServices::Of(world).SetService(content);
  }
  ~ContentTestWorld() override { engine::Log::SetConsole(true); }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      clock.Advance(1.0 / 30);
      world.Frame();
    }
  }
  template <class P>
  bool StepUntil(P done, int maxFrames = 300) {
    // The condition is tested before each step, so one that already holds costs no frame. The
    // default of 300 frames is 10 seconds of world time.
    for (int i = 0; i < maxFrames && !done(); ++i) Step();
    return done();
  }
  bool Logged(const std::string& line) const {
    return std::find(log.begin(), log.end(), line) != log.end();
  }
  template <class T>
  T* AddManager(const std::string& name) {
    return engine::GameObject::Create(name)->AddComponent<T>();
  }

  static platform::ContentAsset Asset(std::string name, platform::ContentAssetType type,
                                      std::string bytes = "") {
    platform::ContentAsset a;
    a.entry.address = a.entry.name = std::move(name);
    a.entry.type = type;
    // The size has to be read before the next line moves the bytes away.
    a.entry.size = static_cast<int64_t>(bytes.size());
    a.bytes = std::move(bytes);
    return a;
  }
  static platform::ContentAsset TemplateAsset(std::string name, std::string builder = "") {
    // Copied before name is moved from below. With no builder given, the template names itself as
    // its builder.
    std::string b = builder.empty() ? name : builder;
    return Asset(std::move(name), platform::ContentAssetType::Template,
                 "{\"builder\": \"" + b + "\"}");
  }
};
