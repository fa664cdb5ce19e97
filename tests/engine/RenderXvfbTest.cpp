// The demo opens a real window on an X server (Xvfb) and writes a screenshot of it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/Texture.h"

using namespace engine;
using namespace engine::render;

namespace {
bool Near(Color a, Color b, float tol = 6 / 255.0f) {
  return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}
}  // namespace

TEST(RenderXvfb, TheDemoWindowWritesAScreenshotOfItsTitleScreen) {
  const std::filesystem::path demo = std::filesystem::current_path() / "apps" / "kestrona-demo";
  if (!std::filesystem::exists(demo)) GTEST_SKIP() << "the demo is not built";
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
  const char* out = std::getenv("KESTRONA_TEST_OUTPUT");
  std::string shot = std::string(out ? out : ".") + "/demo_window.png";
  std::filesystem::remove(shot);
  // Under the sanitizers, the system's D-Bus library that SDL loads keeps a buffer to the end;
  // that leak is not ours.
  std::string suppressions = std::string(out ? out : ".") + "/demo_window.lsan";
  std::ofstream(suppressions) << "leak:libdbus-1.so\n";
  // A real X display, not the dummy video driver of the other tests.
  std::string cmd = "env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy LSAN_OPTIONS=suppressions='" +
                    suppressions + "' xvfb-run -a -s '-screen 0 1024x1024x24' '" + demo.string() +
                    "' --screenshot '" + shot + "' >/dev/null 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  auto pic = Texture::LoadFile(shot);
  ASSERT_NE(pic, nullptr);
  EXPECT_EQ(pic->Width(), 540);
  EXPECT_EQ(pic->Height(), 960);
  EXPECT_TRUE(Near(pic->GetPixel(10, 10), Color::FromRGBA8(230, 57, 70)));     // the red header
  EXPECT_TRUE(Near(pic->GetPixel(10, 500), Color::FromRGBA8(24, 28, 64)));     // the background
  EXPECT_TRUE(Near(pic->GetPixel(130, 760), Color::FromRGBA8(42, 157, 143)));  // the start button
}
