// The compare screen's title pictures in the content: what the title's art renders to, one per
// display language. KESTRONA_WRITE_CONTENT=1 writes fresh ones into the content folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Object.h"
#include "engine/Screen.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/Texture.h"
#include "games/drawing_quiz/views/DQCompareAnswersView.h"
#include "support/LoggedWorld.h"
#include "ui/kit/UiKit.h"

namespace drawing_quiz::testing {
namespace {

std::string AssetsDir() {
  const char* dir = std::getenv("KESTRONA_ASSETS");
  return dir ? dir : "assets";
}

// The title's text in a language, from the game's translation table.
std::string TitleText(const std::string& language) {
  std::ifstream in(AssetsDir() + "/Master/Translation/DrawingQuizTranslation.json");
  std::stringstream text;
  text << in.rdbuf();
  const auto table = engine::json::Parse(text.str()).value_or(nullptr);
  for (const auto& row : table.value("data", nlohmann::json::array()))
    if (row.is_object() && row.value("key", "") == "drawingquiz_compareTitle")
      return row.value(language, "");
  return "";
}

// The mean difference of two pictures' channels, 0 to 255.
double MeanDifference(const engine::render::Texture& a, const engine::render::Texture& b) {
  double sum = 0;
  for (std::size_t i = 0; i < a.Pixels().size(); ++i)
    sum += std::abs(int(a.Pixels()[i]) - int(b.Pixels()[i]));
  return sum / static_cast<double>(a.Pixels().size());
}

struct DQTitlePictureTest : LoggedWorld {
  void SetUp() override { engine::Screen::SetSize(1080, 1920); }

  // The art rendered at the screen's centre, cut out at the title's size.
  engine::render::TexturePtr Render(const std::string& text) {
    engine::GameObject* canvas = MakeScreenCanvas();
    const engine::Vec2 size = DQCompareAnswersView::TitleSize;
    auto* title = common::kit::Node(canvas, "Title", {0, 0}, size);
    DQCompareAnswersView::BuildTitleArt(title, text);
    Step(2);
    engine::render::HeadlessRenderer renderer(1080, 1920);
    if (!renderer.Ok()) return nullptr;
    auto frame = renderer.Render(world);
    engine::Destroy(canvas);
    Step();
    if (!frame) return nullptr;
    const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    const int top = (frame->Height() - h) / 2;
    auto out = std::make_shared<engine::render::Texture>(w, h);
    for (int y = 0; y < h; ++y)
      // The ribbon is opaque: the frame's alpha is only its blending's remainder.
      for (int x = 0; x < w; ++x) out->SetPixel32(x, y, frame->GetPixel32(x, top + y) | 0xffu);
    out->Apply();
    return out;
  }
};

TEST_F(DQTitlePictureTest, TheContentHoldsTheTitleArtInEachDisplayLanguage) {
  const bool write = std::getenv("KESTRONA_WRITE_CONTENT") != nullptr;
  engine::render::TexturePtr previous;
  for (const std::string language : {"ja", "en"}) {
    SCOPED_TRACE(language);
    const std::string text = TitleText(language);
    ASSERT_FALSE(text.empty());
    auto fresh = Render(text);
    ASSERT_TRUE(fresh);
    const std::string name = "DQCompareAnswersTitle_" + language + ".png";
    fresh->SavePNG(OutputPath(name));
    const std::string stored = AssetsDir() + "/content/DQ/" + name;
    if (write) {
      ASSERT_TRUE(fresh->SavePNG(stored));
    }
    auto picture = engine::render::Texture::LoadFile(stored);
    ASSERT_TRUE(picture) << stored;
    ASSERT_EQ(picture->Width(), fresh->Width());
    ASSERT_EQ(picture->Height(), fresh->Height());
    // Opaque throughout, so that nothing behind shows through the words.
    for (int y = 0; y < picture->Height(); y += 7)
      for (int x = 0; x < picture->Width(); x += 7) {
        ASSERT_EQ(picture->GetPixel32(x, y) & 0xff, 0xffu) << x << "," << y;
      }
    // The stored picture is this art (glyph edges may differ by a shade between machines).
    EXPECT_LT(MeanDifference(*picture, *fresh), 2.0);
    // And the two languages' pictures differ in their words.
    if (previous) {
      EXPECT_GT(MeanDifference(*picture, *previous), 2.0);
    }
    previous = picture;
  }
}

}  // namespace
}  // namespace drawing_quiz::testing
