// The 3D stage in a real software window on an X server (Xvfb) gives the headless pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/World.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/WindowRenderer.h"
#include "support/Barrel3DScene.h"

using namespace engine;

namespace {
// Being set tells the process that it is the child run; its value is the path the picture goes to.
constexpr const char* kChildShot = "KESTRONA_XVFB_SHOT";

std::string OutputPath(const std::string& name) {
  const char* dir = std::getenv("KESTRONA_TEST_OUTPUT");
  return std::string(dir ? dir : ".") + "/" + name;
}
}  // namespace

// The test starts its own executable again under a virtual X display. The child draws in a window
// and saves the picture, and the parent then renders the same scene headless and compares the two.
TEST(BarrelXvfb, ASoftwareWindowShowsTheSamePictureAsTheHeadlessRenderer) {
  if (const char* shot = std::getenv(kChildShot)) {
    // The child run: this process is on the X display.
    ManualClock clock;
    World world(clock, "window3d");
    World::Scope scope(world);
    Barrel3DScene scene;
    scene.Build();
    render::WindowRenderer::Options options;
    options.software = true;
    options.resizable = false;
    options.vsync = false;
    render::WindowRenderer window("barrel", Barrel3DScene::kWidth, Barrel3DScene::kHeight, options);
    ASSERT_TRUE(window.Ok());
    ASSERT_TRUE(window.SaveScreenshot(world, shot));
    return;
  }
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
  const std::string shot = OutputPath("scene3d_barrel_window.png");
  // A picture left by an earlier run must not stand in for this one. Removing a file that does not
  // exist is no error.
  std::filesystem::remove(shot);
  const std::string suppressions = OutputPath("scene3d_window.lsan");
  // The unnamed stream closes at the end of the statement, so the file is complete before the
  // child reads it.
  std::ofstream(suppressions) << "leak:libdbus-1.so\nleak:libX11.so\n";
  // Resolved here because /proc/self in the shell's command would name another process.
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  // Unsetting SDL_VIDEODRIVER lets SDL choose the X display, and the filter keeps the child to
  // this one test.
  const std::string cmd =
      "env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy LSAN_OPTIONS=suppressions='" + suppressions +
      "' " + kChildShot + "='" + shot + "' xvfb-run -a -s '-screen 0 1200x2000x24' '" + self +
      "' --gtest_filter=BarrelXvfb.* >/dev/null 2>&1";
  // A failed assertion in the child gives a nonzero exit code, which comes back through xvfb-run.
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  auto window = render::Texture::LoadFile(shot);
  ASSERT_NE(window, nullptr);

  ManualClock clock;
  World world(clock, "headless3d");
  World::Scope scope(world);
  Barrel3DScene scene;
  scene.Build();
  render::HeadlessRenderer renderer(Barrel3DScene::kWidth, Barrel3DScene::kHeight);
  auto headless = renderer.Render(world);
  // The loop below reads both pictures at the same coordinates, so the sizes must agree first.
  ASSERT_EQ(window->Width(), headless->Width());
  ASSERT_EQ(window->Height(), headless->Height());
  int differ = 0;
  for (int y = 0; y < headless->Height(); ++y)
    for (int x = 0; x < headless->Width(); ++x) {
      Color a = headless->GetPixel(x, y), b = window->GetPixel(x, y);
      // Sums the three channel differences: 2 levels off in red alone passes, 7 levels in total
      // counts.
      if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 6 / 255.0f) ++differ;
    }
  // Fewer than one pixel in a thousand may differ, so a 1000 by 1000 picture allows 999.
  EXPECT_LT(differ, headless->Width() * headless->Height() / 1000) << differ << " pixels differ";
}
