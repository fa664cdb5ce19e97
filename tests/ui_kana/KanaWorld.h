/*
 * Prepares a world where the keyboard templates can be built and watched. Each test gets its own
 * clock, world and log; SetUp registers the templates and makes the screen canvas, and the test
 * then advances time with Step and checks messages with Logged.
 */
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "ui/kana/KanaTemplates.h"

// A player world with a screen canvas and the keyboard templates registered, its log captured.
struct KanaWorld : ::testing::Test {
  engine::ManualClock clock;
  engine::World world{clock, "player"};
  engine::World::Scope scope{world};
  // Filled by the listener that SetUp connects, so it must outlive `logConnection` and is declared
  // first.
  std::vector<std::string> log;
  engine::Connection logConnection;
  engine::GameObject* screen = nullptr;

  void SetUp() override {
    engine::Log::SetEnabled(true);
    engine::Log::SetConsole(false);
    logConnection = engine::Log::Listen(
        [this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
    engine::Screen::SetSize(1080, 1920);
    KanaTemplates::Register();
    screen = engine::GameObject::Create("Canvas");
    engine::ui::RectTransform::Ensure(screen);
    screen->AddComponent<engine::ui::Canvas>();
    auto* scaler = screen->AddComponent<engine::ui::CanvasScaler>();
    scaler->uiScaleMode = engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 1920};
  }
  void TearDown() override { engine::Log::SetConsole(true); }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      // The clock moves before the frame runs, so the frame already sees the new time.
      clock.Advance(1.0 / 30);
      world.Frame();
    }
  }
  size_t Logged(std::string_view line) const {
    return static_cast<size_t>(std::count(log.begin(), log.end(), line));
  }
  static std::string OutputPath(const std::string& name) {
    // Without the variable, files go to the current directory.
    const char* dir = std::getenv("KESTRONA_TEST_OUTPUT");
    return std::string(dir ? dir : ".") + "/" + name;
  }
};
