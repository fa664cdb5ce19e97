/*
 * Fixture that drives an engine world frame by frame and records its log lines for checking. The
 * constructor starts the capture and empties the test's folder before the test body runs; the body
 * then moves time through Step or StepUntil and compares the captured lines with Logged and
 * LoggedCount. Time moves by whole frames of kFrame, so a result depends on the frames stepped and
 * not on how fast the machine is.
 */
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "platform/device/DeviceServices.h"

// One player world on a manual clock stepped at 30 frames a second, its log captured and its
// device folders inside the test's own output folder.
struct MediaTestWorld : ::testing::Test {
  static constexpr double kFrame = 1.0 / 30;

  engine::ManualClock clock;
  // Members are built in this order and destroyed in reverse, so the clock must stay above the
  // world that uses it, and the scope below.
  engine::World world{clock};
  engine::World::Scope scope{world};
  std::vector<std::string> log;
  engine::Connection logConnection;
  std::filesystem::path outputDir;

  MediaTestWorld() {
    engine::Log::SetEnabled(true);
    engine::Log::SetConsole(false);
    logConnection = engine::Log::Listen(
        [this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
    const char* out = std::getenv("KESTRONA_TEST_OUTPUT");
    auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    outputDir = std::filesystem::path(out ? out : std::filesystem::temp_directory_path().string()) /
                "ui_media" / (std::string(info->test_suite_name()) + "." + info->name());
    // Clears what an earlier run of the same test left behind.
    std::filesystem::remove_all(outputDir);
    std::filesystem::create_directories(outputDir);
    platform::DeviceServices::Of(world).Settings().UseRoot(outputDir.string());
  }
  ~MediaTestWorld() override { engine::Log::SetConsole(true); }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      clock.Advance(kFrame);
      world.Frame();
    }
  }
  template <class P>
  bool StepUntil(P done, int maxFrames = 600) {
    // The condition is tested before each step, so one that already holds costs no frame; 600
    // frames are 20 seconds of clock time.
    for (int i = 0; i < maxFrames && !done(); ++i) Step();
    return done();
  }
  bool Logged(std::string_view line) const {
    // Compares whole lines; a part of a line does not match.
    return std::find(log.begin(), log.end(), line) != log.end();
  }
  size_t LoggedCount(std::string_view line) const {
    return static_cast<size_t>(std::count(log.begin(), log.end(), line));
  }
  // Where screenshots of this test go.
  std::string OutputPath(const std::string& file) const {
    const char* out = std::getenv("KESTRONA_TEST_OUTPUT");
    std::filesystem::path dir = out ? out : outputDir;
    return (dir / file).string();
  }
};
