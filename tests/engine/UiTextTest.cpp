/*
 * Builds labels under a fresh test canvas and checks what they draw, how large they ask to be, how
 * they are cut short and when they announce layout changes. The fixture keeps a manual clock and
 * an entered world alive for the length of a test. Time is not advanced here: results are read
 * straight from the label, or after a forced canvas update where layout components have to act
 * first.
 */
#include <gtest/gtest.h>

#include "UiTestCanvas.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Noto Sans CJK draws kana one em wide.
constexpr float kEm = 36;

struct UiText : ::testing::Test {
  // Built in this order and destroyed in reverse: the world is made from the clock and the scope
  // from the world, so neither outlives what it was built on.
  ManualClock clock;
  World world{clock};
  World::Scope scope{world};
  GameObject* canvas = nullptr;

  void SetUp() override { canvas = MakeTestCanvas(); }
  Text* Label(const std::string& s, Vec2 size, GameObject* parent = nullptr) {
    GameObject* go = GameObject::Create("label", parent ? parent : canvas);
    RectTransform::Ensure(go)->SetSizeDelta(size);
    auto* t = go->AddComponent<Text>();
    t->SetFontSize(kEm);
    t->SetText(s);
    return t;
  }
};

}  // namespace

TEST_F(UiText, GlyphsSitInsideTheRectangleFromItsTopLeft) {
  Text* t = Label("ああ", {400, 100});
  t->SetColor({1, 0, 0, 1});
  const VertexHelper& mesh = t->Mesh();
  ASSERT_FALSE(mesh.vertices().empty());
  float minX = 1e9f, maxY = -1e9f;
  for (const UIVertex& v : mesh.vertices()) {
    minX = std::min(minX, v.position.x);
    maxY = std::max(maxY, v.position.y);
    EXPECT_EQ(v.color, (Color{1, 0, 0, 1}));
  }
  // Positions count from the rectangle's centre, so 400 x 100 spans -200 to 200 and -50 to 50. The
  // first glyph must begin within half an em (18) of the left edge, and the highest point lie
  // within one em (36) of the top.
  EXPECT_GE(minX, -200 - 1);
  EXPECT_LT(minX, -200 + kEm / 2);
  EXPECT_LE(maxY, 50 + 1);
  EXPECT_GT(maxY, 50 - kEm);
  EXPECT_NE(mesh.runs().front().texture, nullptr);

  // Bottom alignment moves the glyphs to the lower edge.
  t->SetAlignment(TextAnchor::LowerRight);
  float minY = 1e9f;
  for (const UIVertex& v : t->Mesh().vertices()) minY = std::min(minY, v.position.y);
  EXPECT_GE(minY, -50 - 1);
  EXPECT_LT(minY, -50 + kEm / 2);

  t->SetColor({0, 0, 1, 1});
  EXPECT_EQ(t->Mesh().vertices().front().color, (Color{0, 0, 1, 1}));
}

TEST_F(UiText, PreferredSizesDriveFittersAndGroups) {
  Text* t = Label("ああああ", {10, 10});
  auto* fitter = t->gameObject()->AddComponent<ContentSizeFitter>();
  fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
  fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  Canvas::ForceUpdateCanvases();
  EXPECT_NEAR(t->rectTransform()->rect().width, 4 * kEm, 1);
  float oneLine = t->rectTransform()->rect().height;
  EXPECT_GT(oneLine, kEm * 0.9f);

  // Wrapped at a fixed width the preferred height grows by lines.
  fitter->horizontalFit = ContentSizeFitter::FitMode::Unconstrained;
  // 73 wide holds two of the four 36-wide kana, so the text takes two lines; the spare 1 keeps
  // rounding from pushing the second kana down.
  t->rectTransform()->SetSizeDelta({2 * kEm + 1, 10});
  Canvas::ForceUpdateCanvases();
  EXPECT_NEAR(t->rectTransform()->rect().height, 2 * oneLine, 2);
  EXPECT_EQ(t->textInfo().lineCount, 2);

  // Measures the string passed in, not the label's own text, which would give 144.
  EXPECT_NEAR(t->GetPreferredWidth("あ"), kEm, 1);
}

TEST_F(UiText, TruncationTypingAndInfo) {
  // Ten kana need 360 but the rectangle gives 180, so with wrapping off the text has to be cut.
  Text* t = Label("あいうえおかきくけこ", {5 * kEm, 60});
  t->SetEnableWordWrapping(false);
  t->SetOverflowMode(text::Overflow::Ellipsis);
  EXPECT_TRUE(t->isTextTruncated());
  EXPECT_EQ(t->characterCount(), 10);
  const std::string shown = t->textInfo().displayedText;
  // A kana takes three bytes in UTF-8, and so does the ellipsis: nine bytes are three characters,
  // and the last three bytes are the mark.
  EXPECT_EQ(shown.substr(0, 3 * 3), "あいう");
  EXPECT_EQ(shown.substr(shown.size() - 3), "…");

  t->SetOverflowMode(text::Overflow::Overflow);
  size_t all = t->Mesh().vertices().size();
  t->SetMaxVisibleCharacters(3);
  // Holds because all ten glyphs use the same number of vertices.
  EXPECT_EQ(t->Mesh().vertices().size(), all * 3 / 10);
  t->SetMaxVisibleCharacters(-1);
  EXPECT_EQ(t->Mesh().vertices().size(), all);
}

TEST_F(UiText, LayoutDirtyListenersSeeTextAndSizeChangesAndMayRewrite) {
  Text* t = Label("abc", {300, 50});
  int calls = 0;
  std::vector<std::string> seen;
  // Shortens the text by one character per call until it is at most five long.
  auto conn = t->OnLayoutDirty().Connect([&] {
    ++calls;
    seen.push_back(t->text());
    // Setting the text here raises the signal again, so one outside change gives four calls, with
    // lengths 8, 7, 6 and 5. The last is not above five, which ends the chain.
    if (t->text().size() > 5) t->SetText(t->text().substr(0, t->text().size() - 1));
  });
  t->SetText("abcdefgh");
  EXPECT_EQ(t->text(), "abcde");
  EXPECT_EQ(seen, (std::vector<std::string>{"abcdefgh", "abcdefg", "abcdef", "abcde"}));
  calls = 0;
  t->rectTransform()->SetSizeDelta({200, 50});
  EXPECT_EQ(calls, 1);
  t->SetText("abcde");
  EXPECT_EQ(calls, 1);  // unchanged text
}
