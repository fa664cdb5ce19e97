#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "devtools/tools/testscenes/TestScenes.h"
#include "engine/Screen.h"
#include "engine/render/HeadlessRenderer.h"
#include "platform/device/DeviceServices.h"
#include "support/HostedWorld.h"

// A player that opens one test scene on its own, as `kestrona-player --scene` does, its
// downloaded content cached in a folder of its own.
struct SceneWorld : HostedWorld {
  static constexpr int kWidth = 540, kHeight = 960;
  std::string filesDir;

  // `prepare` runs before the scene opens (a test's fakes in place of the device services).
  explicit SceneWorld(std::string_view scene,
                      const std::function<void(engine::World&)>& prepare = {})
      : HostedWorld(false) {
    // Test processes run side by side: the process id keeps their folders apart.
    filesDir = (std::filesystem::temp_directory_path() /
                ("devtools-scene-" + std::to_string(::getpid()) + "-" + std::string(scene)))
                   .string();
    std::filesystem::remove_all(filesDir);
    platform::DeviceServices::Of(world).Settings().UseRoot(filesDir);
    engine::Screen::SetSize(kWidth, kHeight);
    if (prepare) prepare(world);
    devtools::RegisterTestScenes();
    world.Boot(std::string(scene));
    Step(2);
  }
  ~SceneWorld() { std::filesystem::remove_all(filesDir); }

  template <class T>
  T* Find() {
    return world.FindObjectOfType<T>();
  }
  template <class P>
  bool StepUntil(P done, int maxFrames = 300) {
    for (int i = 0; i < maxFrames && !done(); ++i) Step();
    return done();
  }
  int Count(std::string_view line) const {
    int n = 0;
    for (const auto& entry : log) n += entry.second == line;
    return n;
  }
  // The screen as the player shows it, written to the test output folder.
  engine::render::TexturePtr Screenshot(const std::string& file) {
    engine::render::HeadlessRenderer renderer(kWidth, kHeight);
    EXPECT_TRUE(renderer.Ok());
    engine::render::TexturePtr picture = renderer.Render(world);
    if (const char* out = std::getenv("KESTRONA_TEST_OUTPUT"))
      renderer.SaveScreenshot(std::string(out) + "/" + file);
    return picture;
  }
};
