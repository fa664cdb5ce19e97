/*
 * Sets up a world in which drawings can be tested by their pixels, and supplies the helpers that
 * judge them. SetUp captures the log and builds the screen; MakeDrawing then adds a drawing to it,
 * and the free functions reduce its pixel buffer to a hash, a count or a yes or no.
 */
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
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
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "ui/canvas/Drawing.h"

// A player world with a screen canvas and a drawing canvas shown on a raw image, its log
// captured, stepped in frames of 1/30 s.
struct CanvasWorld : ::testing::Test {
  // Declaration order matters: the world refers to the clock and the scope to the world, so they
  // are destroyed in reverse. Likewise `log` is declared before the connection whose listener
  // writes to it.
  engine::ManualClock clock;
  engine::World world{clock, "player"};
  engine::World::Scope scope{world};
  std::vector<std::string> log;
  engine::Connection logConnection;
  engine::GameObject* screen = nullptr;

  void SetUp() override {
    engine::Log::SetEnabled(true);
    engine::Log::SetConsole(false);
    logConnection = engine::Log::Listen(
        [this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
    engine::Screen::SetSize(1080, 1920);
    screen = engine::GameObject::Create("Canvas");
    engine::ui::RectTransform::Ensure(screen);
    screen->AddComponent<engine::ui::Canvas>();
    auto* scaler = screen->AddComponent<engine::ui::CanvasScaler>();
    scaler->uiScaleMode = engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 1920};
  }
  // The console switch is global and would otherwise stay off for later tests.
  void TearDown() override { engine::Log::SetConsole(true); }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      clock.Advance(1.0 / 30);
      world.Frame();
    }
  }

  // A canvas of the default size, started.
  template <class D = Drawing>
  D* MakeDrawing(float side = 1000) {
    engine::GameObject* go = engine::GameObject::Create("Drawing", screen);
    auto* rt = engine::ui::RectTransform::Ensure(go);
    rt->SetSizeDelta({side, side});
    go->AddComponent<engine::ui::RawImage>();
    D* drawing = go->AddComponent<D>();
    // One frame, so that the drawing has started when the caller gets it.
    Step();
    return drawing;
  }

  // Counts whole lines that match exactly; a part of a line does not count.
  size_t Logged(std::string_view line) const {
    return static_cast<size_t>(std::count(log.begin(), log.end(), line));
  }
  static std::string OutputPath(const std::string& name) {
    const char* dir = std::getenv("KESTRONA_TEST_OUTPUT");
    return std::string(dir ? dir : ".") + "/" + name;
  }
};

// An event record as the word-chain game stores it.
struct TestEvent {
  std::string type;
  std::string data;
  int32_t id = 0;
};

// FNV-1a over the buffer as 8-bit channels: a golden value for a drawing.
inline uint64_t BufferHash(const common::DrawingBase& d) {
  uint64_t h = 1469598103934665603ull;
  for (const engine::Color& c : d.GetPixels())
    for (float v : {c.r, c.g, c.b, c.a}) {
      // Clamped and rounded to the nearest step, so 0.5 becomes 128 and differences too small for
      // eight bits leave the hash alone.
      h ^= static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
      h *= 1099511628211ull;
    }
  return h;
}

inline size_t CountBlack(const common::DrawingBase& d) {
  // Exact comparison on all channels, so a blended grey edge is not counted.
  return static_cast<size_t>(
      std::count(d.GetPixels().begin(), d.GetPixels().end(), engine::Color::Black()));
}

inline bool AllWhite(const common::DrawingBase& d) {
  return std::all_of(d.GetPixels().begin(), d.GetPixels().end(),
                     [](const engine::Color& c) { return c == engine::Color::White(); });
}
