#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/GameObject.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "tests/frame/FrameTestWorld.h"
#include "ui/widgets/ShapeUi.h"

// A player world with a 1080 x 1920 canvas, stepped at 30 frames a second.
struct WidgetTestWorld : FrameTestWorld {
  engine::GameObject* canvas = nullptr;

  WidgetTestWorld() { canvas = common::shapes::MakeCanvas(nullptr, "Canvas", 0); }

  // Steps until `seconds` of game time have passed since now.
  void StepSeconds(double seconds) { Step(static_cast<int>(seconds / kFrame + 0.5)); }

  static std::string OutputPath(const std::string& name) {
    const char* dir = std::getenv("KESTRONA_TEST_OUTPUT");
    return std::string(dir ? dir : ".") + "/" + name;
  }
  // A headless picture of the world at the reference size, saved under the test output.
  engine::render::TexturePtr Screenshot(const std::string& file) {
    engine::render::HeadlessRenderer renderer(1080, 1920);
    engine::render::TexturePtr picture = renderer.Render(world);
    EXPECT_TRUE(renderer.SaveScreenshot(OutputPath(file)));
    return picture;
  }
};
