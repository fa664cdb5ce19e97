#pragma once
#include "engine/World.h"

namespace engine {

// The current world's screen in pixels (origin bottom-left, y up, as the UI reads it).
struct ScreenState {
  int width = 1080;
  int height = 1920;
  float dpi = 160;
};

class Screen {
 public:
  static int width() { return World::Current().Service<ScreenState>().width; }
  static int height() { return World::Current().Service<ScreenState>().height; }
  static float dpi() { return World::Current().Service<ScreenState>().dpi; }
  static void SetSize(int w, int h) {
    auto& s = World::Current().Service<ScreenState>();
    s.width = w;
    s.height = h;
  }
};

}  // namespace engine
