#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "support/LoggedWorld.h"
#include "ui/canvas/Drawing.h"

// A player world with a screen canvas and a drawing canvas shown on a raw image, its log
// captured, stepped in frames of 1/30 s.
struct CanvasWorld : LoggedWorld {
  engine::GameObject* screen = nullptr;

  CanvasWorld() : LoggedWorld("player") {}
  void SetUp() override {
    engine::Screen::SetSize(1080, 1920);
    screen = MakeScreenCanvas();
  }

  // A canvas of the default size, started.
  template <class D = Drawing>
  D* MakeDrawing(float side = 1000) {
    engine::GameObject* go = engine::GameObject::Create("Drawing", screen);
    auto* rt = engine::ui::RectTransform::Ensure(go);
    rt->SetSizeDelta({side, side});
    go->AddComponent<engine::ui::RawImage>();
    D* drawing = go->AddComponent<D>();
    Step();
    return drawing;
  }

  // How many times the line was logged.
  size_t Logged(std::string_view line) const { return LoggedCount(line); }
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
      h ^= static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
      h *= 1099511628211ull;
    }
  return h;
}

inline size_t CountBlack(const common::DrawingBase& d) {
  return static_cast<size_t>(
      std::count(d.GetPixels().begin(), d.GetPixels().end(), engine::Color::Black()));
}

inline bool AllWhite(const common::DrawingBase& d) {
  return std::all_of(d.GetPixels().begin(), d.GetPixels().end(),
                     [](const engine::Color& c) { return c == engine::Color::White(); });
}
