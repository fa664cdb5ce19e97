#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

// One player world on a manual clock, stepped at 30 frames a second, with its log captured.
struct FrameTestWorld : ::testing::Test {
  static constexpr double kFrame = 1.0 / 30;

  engine::ManualClock clock;
  engine::World world{clock};
  engine::World::Scope scope{world};
  std::vector<std::string> log;
  engine::Connection logConnection;

  FrameTestWorld() {
    engine::Log::SetEnabled(true);
    engine::Log::SetConsole(false);
    logConnection = engine::Log::Listen(
        [this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
  }
  ~FrameTestWorld() override { engine::Log::SetConsole(true); }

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
  int64_t FrameCount() const { return world.time().frameCount; }
  bool Logged(std::string_view line) const {
    return std::find(log.begin(), log.end(), line) != log.end();
  }
  size_t LoggedCount(std::string_view line) const {
    return static_cast<size_t>(std::count(log.begin(), log.end(), line));
  }
};
