#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "ui/widgets/ShapeUi.h"

// One player world on a manual clock, current for the whole test, stepped at 30 frames a second,
// with its log captured.
struct LoggedWorld : ::testing::Test {
  static constexpr double kFrame = 1.0 / 30;

  engine::ManualClock clock;
  engine::World world;
  engine::World::Scope scope{world};
  std::vector<std::string> log;
  engine::Connection logConnection;

  explicit LoggedWorld(std::string name = "world") : world(clock, std::move(name)) {
    engine::Log::SetEnabled(true);
    engine::Log::SetConsole(false);
    logConnection = engine::Log::Listen(
        [this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
  }
  ~LoggedWorld() override { engine::Log::SetConsole(true); }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      clock.Advance(kFrame);
      world.Frame();
    }
  }
  template <class P>
  bool StepUntil(P done, int maxFrames = 600) {
    for (int i = 0; i < maxFrames && !done(); ++i) Step();
    return done();
  }
  bool Logged(std::string_view line) const {
    return std::find(log.begin(), log.end(), line) != log.end();
  }
  size_t LoggedCount(std::string_view line) const {
    return static_cast<size_t>(std::count(log.begin(), log.end(), line));
  }
  // A file in the test output folder (the working folder without one).
  static std::string OutputPath(const std::string& name) {
    const char* dir = std::getenv("KESTRONA_TEST_OUTPUT");
    return std::string(dir ? dir : ".") + "/" + name;
  }
  // A screen-space canvas scaled to the 1080 x 1920 reference resolution.
  static engine::GameObject* MakeScreenCanvas() {
    return common::shapes::MakeCanvas(nullptr, "Canvas", 0);
  }
};
