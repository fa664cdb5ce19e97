#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/text/FontRegistry.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/LineBreaking.h"
#include "engine/text/LineLayout.h"
#include "engine/text/RichText.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextLayoutCache.h"
#include "engine/text/Utf8.h"

using namespace engine;
using namespace engine::text;

namespace {
// Noto Sans CJK draws kana and ideographs one em wide: at 36 px every such character is 36 px.
constexpr float kEm = 36;

TextSettings Settings(float width, float height = 0) {
  TextSettings s;
  s.fontSize = kEm;
  s.extents = {width, height};
  return s;
}

// The lines of a text wrapped at `width`, through the same code that Layout uses.
std::vector<std::string> WrappedLines(const std::string& text, float width, float size = kEm) {
  Font* font = FontRegistry::Instance().Default();
  auto chars =
      ShapeText(ParseRichText(DecodeUtf8(text), true, Color::White(), false), font, font, size, 0);
  std::vector<std::string> out;
  for (const TextLine& l : BreakLines(chars, width, font, size)) {
    std::u32string s;
    int end = l.end;
    while (end > l.begin && IsWhitespace(chars[end - 1].ch.cp)) --end;  // spaces hang at the end
    for (int i = l.begin; i < end; ++i) s.push_back(chars[i].ch.cp);
    out.push_back(EncodeUtf8(s));
  }
  return out;
}

float Width(const std::string& text, float size = kEm) {
  TextSettings s = Settings(0);
  s.fontSize = size;
  s.wrap = false;
  return PreferredSize(text, s).x;
}
}  // namespace

TEST(TextFonts, AssetNamesMapToTheInstalledFaces) {
  FontRegistry& fonts = FontRegistry::Instance();
  Font* regular = fonts.Get("NotoSansJP-Regular SDF");
  Font* medium = fonts.Get("GenJyuuGothic-Medium SDF");
  Font* bebas = fonts.Get("OdibeeSans-Regular SDF");
  ASSERT_NE(regular, nullptr);
  ASSERT_NE(medium, nullptr);
  ASSERT_NE(bebas, nullptr);
  EXPECT_EQ(regular->Family(), "Noto Sans CJK JP");
  EXPECT_NE(regular->Path().find("NotoSansCJK-Regular.ttc"), std::string::npos);
  EXPECT_EQ(medium->Family(), "Noto Sans CJK JP");
  EXPECT_NE(medium->Path().find("NotoSansCJK-Medium.ttc"), std::string::npos);
  EXPECT_EQ(bebas->Family(), "Bebas Neue");
  EXPECT_EQ(fonts.Get("NoSuchFont SDF"), regular);
}

TEST(TextFonts, GlyphsMissingFromAFaceComeFromTheJapaneseFace) {
  TextSettings s = Settings(0);
  s.font = "OdibeeSans-Regular SDF";
  TextLayoutResult r = Layout("AB\u3042\u3044", s);
  ASSERT_EQ(r.quads.size(), 4u);
  // The kana are drawn one em wide by the fallback face, not as empty boxes of Bebas Neue.
  EXPECT_FLOAT_EQ(r.preferredSize.x, PreferredSize("AB", s).x + 2 * kEm);
}

TEST(TextFonts, AnEmptySearchPathStillLaysTextOutWithoutGlyphs) {
  FontRegistry& fonts = FontRegistry::Instance();
  auto saved = fonts.SearchPaths();
  auto empty = std::filesystem::temp_directory_path() / "kestrona-no-fonts";
  std::filesystem::create_directories(empty);
  fonts.SetSearchPaths({empty.string()});
  EXPECT_FALSE(fonts.FindFile("NotoSansCJK-Regular.ttc"));
  TextSettings s = Settings(100);
  s.font = "Unopenable SDF";
  TextLayoutResult r = Layout("\u3042\u3044\u3046 abc", s);
  EXPECT_TRUE(r.quads.empty());
  EXPECT_GT(r.preferredSize.x, 0);
  EXPECT_GT(r.lineCount, 1);
  fonts.SetSearchPaths(saved);
  ClearTextCaches();
  EXPECT_NE(fonts.Default(), nullptr);
}

TEST(TextFonts, SearchPathReadsTheEnvironmentBeforeTheSystemFolder) {
  ::setenv(FontRegistry::kFontPathVariable, "/opt/a:/opt/b", 1);
  auto paths = FontRegistry::DefaultSearchPaths();
  ::unsetenv(FontRegistry::kFontPathVariable);
  EXPECT_EQ(paths, (std::vector<std::string>{"/opt/a", "/opt/b", "/usr/share/fonts"}));
}

TEST(TextLineBreaking, JapaneseAndLatinBreakTable) {
  struct Case {
    const char* text;
    float widthEm;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      // 。 may not start a line: お moves down with it.
      {"あいうえお。かき", 5, {"あいうえ", "お。かき"}},
      // Small kana and the prolonged sound mark stay with the character before them.
      {"あいうえおっと", 5, {"あいうえ", "おっと"}},
      {"あいうえおーか", 5, {"あいうえ", "おーか"}},
      {"あいうえっとー", 5, {"あいうえっ", "とー"}},
      // Closing brackets stay on the line; opening brackets never end one.
      {"あいうえ」かき", 4, {"あいう", "え」かき"}},
      {"あいう「えお」", 4, {"あいう", "「えお」"}},
      // Two closing marks in a row.
      {"あいうえ。」か", 4, {"あいう", "え。」か"}},
      // Hard line breaks.
      {"あい\nう", 10, {"あい", "う"}},
      {"あ\n\nい", 10, {"あ", "", "い"}},
      // Wide enough: no break.
      {"あいうえお", 5, {"あいうえお"}},
  };
  for (const Case& c : cases) EXPECT_EQ(WrappedLines(c.text, c.widthEm * kEm), c.lines) << c.text;
}

TEST(TextLineBreaking, LatinWordsBreakAtSpacesUnlessLongerThanALine) {
  float w = Width("hello world");
  EXPECT_EQ(WrappedLines("hello world foo", w), (std::vector<std::string>{"hello world", "foo"}));
  EXPECT_EQ(WrappedLines("hello world foo", w - 1),
            (std::vector<std::string>{"hello", "world foo"}));
  // A word longer than the line is cut where it overflows, and nowhere else.
  auto lines = WrappedLines("abcdefghijklmnopqrstuvwxyz", Width("abcdefghij"));
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "abcdefghij");
  std::string joined;
  for (auto& l : lines) joined += l;
  EXPECT_EQ(joined, "abcdefghijklmnopqrstuvwxyz");
  // Latin after Japanese may move to the next line whole.
  EXPECT_EQ(WrappedLines("あいうword", 3 * kEm + Width("wo")),
            (std::vector<std::string>{"あいう", "word"}));
  // Punctuation stays with its word.
  EXPECT_EQ(WrappedLines("one two,", Width("one two") + 1),
            (std::vector<std::string>{"one", "two,"}));
}

TEST(TextLineBreaking, NoLineStartsWithAClosingMarkAcrossWidths) {
  const std::string text =
      "きょうは、とてもいい天気ですね。「そうですね！」ちょっと（散歩）しましょう。ハッピー";
  for (int em = 2; em <= 12; ++em) {
    auto lines = WrappedLines(text, em * kEm);
    for (size_t i = 0; i < lines.size(); ++i) {
      auto cps = DecodeUtf8(lines[i]);
      ASSERT_FALSE(cps.empty());
      // Only closing marks may hang past the edge.
      for (size_t k = em; k < cps.size(); ++k)
        EXPECT_TRUE(IsNoLineStart(cps[k])) << em << ": " << lines[i];
      if (i > 0) {
        EXPECT_FALSE(IsNoLineStart(cps.front())) << em << ": " << lines[i];
      }
      if (i + 1 < lines.size()) {
        EXPECT_FALSE(IsNoLineEnd(cps.back())) << em << ": " << lines[i];
      }
    }
  }
}

TEST(TextLayout, EllipsisKeepsTheLongestPrefixThatFits) {
  const std::string text = "あいうえおかきくけこ";
  TextSettings s = Settings(200, 60);
  s.wrap = false;
  s.overflow = Overflow::Ellipsis;
  TextLayoutResult r = Layout(text, s);
  EXPECT_TRUE(r.truncated);
  EXPECT_EQ(r.displayedText, "あいうえ…");  // 4 em + the one-em ellipsis = 180 <= 200 < 216
  EXPECT_EQ(r.characterCount, 10);
  EXPECT_EQ(r.quads.size(), 5u);
  EXPECT_LE(r.renderedSize.x, 200);
  // At every width the kept prefix is the longest whose text plus "…" fits.
  std::u32string all = DecodeUtf8("Kestrona パーティーゲーム、はじめよう!");
  for (float width = 60; width < 600; width += 37) {
    s.extents = {width, 60};
    std::string shown = Layout(EncodeUtf8(all), s).displayedText;
    if (shown == EncodeUtf8(all)) {
      EXPECT_LE(Width(shown), width + 0.5f);
      continue;
    }
    auto kept = DecodeUtf8(shown);
    ASSERT_EQ(kept.back(), U'…');
    kept.pop_back();
    EXPECT_EQ(all.substr(0, kept.size()), kept);
    EXPECT_LE(Width(EncodeUtf8(kept) + "…"), width + 0.5f) << width;
    std::u32string longer = all.substr(0, kept.size() + 1);
    if (longer.back() != U' ') {
      EXPECT_GT(Width(EncodeUtf8(longer) + "…"), width + 0.5f) << width;
    }
  }
}

TEST(TextLayout, OverflowModesAtTheBottomOfTheRect) {
  const std::string text = "あいうえおかきくけこさしすせそ";  // three lines of five at 5 em
  TextSettings s = Settings(5 * kEm, 0);
  float lineHeight = Layout("あ", s).preferredSize.y;
  s.extents.y = lineHeight * 2 + 1;
  s.overflow = Overflow::Overflow;
  TextLayoutResult over = Layout(text, s);
  EXPECT_EQ(over.lineCount, 3);
  EXPECT_FALSE(over.truncated);
  EXPECT_EQ(over.quads.size(), 15u);

  s.overflow = Overflow::Truncate;
  TextLayoutResult cut = Layout(text, s);
  EXPECT_EQ(cut.lineCount, 2);
  EXPECT_TRUE(cut.truncated);
  EXPECT_EQ(cut.displayedText, "あいうえおかきくけこ");
  EXPECT_EQ(cut.quads.size(), 10u);

  s.overflow = Overflow::Ellipsis;
  TextLayoutResult dots = Layout(text, s);
  EXPECT_EQ(dots.lineCount, 2);
  EXPECT_EQ(dots.displayedText, "あいうえおかきくけ…");  // 4 em + the one-em ellipsis fill the line
  // A rect lower than one line still shows the first line.
  s.extents.y = 5;
  EXPECT_EQ(Layout(text, s).lineCount, 1);
}

TEST(TextLayout, AutoSizePicksTheLargestSizeThatFits) {
  const std::string text = "あいうえおかきくけこ";
  TextSettings s = Settings(200, 100);
  s.wrap = false;
  s.autoSize = true;
  s.minSize = 10;
  s.maxSize = 72;
  TextLayoutResult r = Layout(text, s);
  EXPECT_FLOAT_EQ(r.fontSizeUsed, 20);  // 10 em of 20 px = 200; 21 px would be 210
  EXPECT_LE(r.renderedSize.x, 200);
  // Wrapped in a taller rect the text may grow until its lines fill the height.
  s.wrap = true;
  s.extents = {200, 400};
  r = Layout(text, s);
  TextSettings bigger = s;
  bigger.autoSize = false;
  bigger.fontSize = r.fontSizeUsed + 1;
  TextLayoutResult next = Layout(text, bigger);
  EXPECT_LE(r.renderedSize.y, 400.5f);
  EXPECT_GT(next.preferredSize.y, 400.5f);
  // When nothing fits, the minimum size is used.
  s.extents = {20, 10};
  EXPECT_FLOAT_EQ(Layout(text, s).fontSizeUsed, 10);
  // Short texts stop at the maximum.
  s.extents = {2000, 2000};
  EXPECT_FLOAT_EQ(Layout("あ", s).fontSizeUsed, 72);
}

TEST(TextLayout, TypedOutTextDrawsOnlyTheFirstCharactersInTheFinalLayout) {
  TextSettings s = Settings(5 * kEm);
  s.style.outlineWidth = 2;
  const std::string text = "あいうえおかきく";
  TextLayoutResult all = Layout(text, s);
  for (int shown : {0, 1, 5, 7, 8, 20}) {
    s.maxVisibleCharacters = shown;
    TextLayoutResult r = Layout(text, s);
    size_t drawn = static_cast<size_t>(std::min(shown, 8));
    EXPECT_EQ(r.quads.size(), 2 * drawn) << shown;  // outline and fill per character
    EXPECT_EQ(r.characterCount, 8);
    EXPECT_EQ(r.lineCount, all.lineCount);
    // The characters shown stand where the whole text puts them.
    for (size_t i = 0; i < drawn; ++i) EXPECT_EQ(r.quads[drawn + i].rect, all.quads[8 + i].rect);
  }
  // The alpha tag of a typing feed keeps the rest laid out but nearly transparent.
  s.maxVisibleCharacters = -1;
  TextLayoutResult feed = Layout("あい<alpha=#01>うえ", s);
  EXPECT_EQ(feed.characterCount, 4);
  ASSERT_EQ(feed.quads.size(), 8u);
  EXPECT_FLOAT_EQ(feed.quads[4 + 1].color.a, 1);
  EXPECT_NEAR(feed.quads[4 + 2].color.a, 1 / 255.0f, 1e-4);
  EXPECT_NEAR(feed.quads[2].color.a, 1 / 255.0f, 1e-4);  // its outline too
}

TEST(TextLayout, RichTextRunsColourSizeAndWeight) {
  TextSettings s = Settings(0);
  s.color = Color::White();
  TextLayoutResult r =
      Layout("<color=#FF0000>赤</color>白<color=lime>緑<color=#0000FF80>青</color></color>", s);
  ASSERT_EQ(r.quads.size(), 4u);
  EXPECT_EQ(r.displayedText, "赤白緑青");
  EXPECT_EQ(r.quads[0].color, Color(1, 0, 0, 1));
  EXPECT_EQ(r.quads[1].color, Color::White());
  EXPECT_EQ(r.quads[2].color, Color(0, 1, 0, 1));
  EXPECT_NEAR(r.quads[3].color.a, 128 / 255.0f, 1e-4);
  EXPECT_FLOAT_EQ(r.quads[3].color.b, 1);

  TextLayoutResult sized = Layout("あ<size=72>あ</size><size=50%>あ</size>", s);
  ASSERT_EQ(sized.quads.size(), 3u);
  EXPECT_NEAR(sized.quads[1].rect.width / sized.quads[0].rect.width, 2.0f, 0.15f);
  EXPECT_NEAR(sized.quads[2].rect.width / sized.quads[0].rect.width, 0.5f, 0.1f);
  EXPECT_FLOAT_EQ(sized.preferredSize.x, kEm + 72 + 18);

  TextLayoutResult bold = Layout("<b>l</b>l", s);
  ASSERT_EQ(bold.quads.size(), 2u);
  EXPECT_GT(bold.quads[0].rect.width, bold.quads[1].rect.width);

  // Unknown or malformed tags are text; with rich text off every tag is text.
  EXPECT_EQ(Layout("<i>x</i>", s).displayedText, "<i>x</i>");
  EXPECT_EQ(Layout("<color=#GG0000>x", s).displayedText, "<color=#GG0000>x");
  EXPECT_EQ(Layout("a < b > c", s).displayedText, "a < b > c");
  s.richText = false;
  EXPECT_EQ(Layout("<b>x</b>", s).characterCount, 8);
}

TEST(TextLayout, AlignmentPlacesLinesInTheRect) {
  TextSettings s = Settings(10 * kEm, 200);
  auto firstX = [&](HAlign h) {
    s.hAlign = h;
    return Layout("あい", s).quads.at(0).rect.x;
  };
  float left = firstX(HAlign::Left);
  EXPECT_NEAR(firstX(HAlign::Center) - left, 4 * kEm, 0.01);
  EXPECT_NEAR(firstX(HAlign::Right) - left, 8 * kEm, 0.01);
  s.hAlign = HAlign::Left;
  auto firstY = [&](VAlign v) {
    s.vAlign = v;
    return Layout("あ", s).quads.at(0).rect.y;
  };
  float top = firstY(VAlign::Top), lineHeight = Layout("あ", s).renderedSize.y;
  EXPECT_NEAR(firstY(VAlign::Middle) - top, (200 - lineHeight) / 2, 0.01);
  EXPECT_NEAR(firstY(VAlign::Bottom) - top, 200 - lineHeight, 0.01);
  // Justified lines reach both edges except the paragraph's last.
  s.vAlign = VAlign::Top;
  s.hAlign = HAlign::Justified;
  s.extents = {Width("aa bb cc") + 30, 0};
  TextLayoutResult j = Layout("aa bb cc dd", s);
  ASSERT_EQ(j.lineCount, 2);
  EXPECT_NEAR(j.quads[5].rect.xMax(), s.extents.x, 4);  // the last "c" of the first line
  EXPECT_LT(j.quads[6].rect.x, 5);                      // "dd" starts at the left
  // Line spacing adds between lines.
  s.hAlign = HAlign::Left;
  s.extents = {kEm, 0};
  float tight = Layout("あい", s).renderedSize.y;
  s.lineSpacing = 10;
  EXPECT_FLOAT_EQ(Layout("あい", s).renderedSize.y, tight + 10);
}

TEST(TextLayout, ShadowOutlineAndFillComeInPaintersOrder) {
  TextSettings s = Settings(0);
  s.color = Color::White();
  s.style.outlineWidth = 3;
  s.style.outlineColor = Color(0, 0, 1, 1);
  s.style.shadow = true;
  s.style.shadowOffset = {4, -4};
  s.style.shadowColor = Color(0, 0, 0, 0.5f);
  TextLayoutResult r = Layout("あい", s);
  ASSERT_EQ(r.quads.size(), 6u);
  for (int i = 0; i < 2; ++i) {
    const GlyphQuad &shadow = r.quads[i], &outline = r.quads[2 + i], &fill = r.quads[4 + i];
    EXPECT_EQ(shadow.color, s.style.shadowColor);
    EXPECT_EQ(outline.color, s.style.outlineColor);
    EXPECT_EQ(fill.color, Color::White());
    // The outline grows the glyph by its width on each side; the shadow sits below and right.
    EXPECT_NEAR(outline.rect.width - fill.rect.width, 6, 1);
    EXPECT_NEAR(outline.rect.center().x, fill.rect.center().x, 1);
    EXPECT_NEAR(shadow.rect.x - outline.rect.x, 4, 0.01);
    EXPECT_NEAR(shadow.rect.y - outline.rect.y, 4, 0.01);
    EXPECT_NE(fill.atlas, nullptr);
  }
}

TEST(TextLayout, UnchangedTextIsNotShapedAgain) {
  TextLayoutCache& cache = TextLayoutCache::Instance();
  TextSettings s = Settings(300);
  const std::string text = "キャッシュのテスト";
  TextLayoutResult first = Layout(text, s);
  uint64_t rasterised = GlyphAtlas::Instance().RasterisedCount();
  auto before = cache.GetStats();
  TextLayoutResult again = Layout(text, s);
  auto after = cache.GetStats();
  EXPECT_EQ(after.hits, before.hits + 1);
  EXPECT_EQ(after.misses, before.misses);
  EXPECT_EQ(GlyphAtlas::Instance().RasterisedCount(), rasterised);
  ASSERT_EQ(again.quads.size(), first.quads.size());
  // Any change of setting is a new layout.
  s.color = Color(1, 0, 0, 1);
  Layout(text, s);
  EXPECT_EQ(cache.GetStats().misses, after.misses + 1);
  // Glyphs come from atlas pages that were uploaded after the glyphs were drawn into them.
  for (const GlyphQuad& q : first.quads) EXPECT_GT(q.atlas->Version(), 1u);
}

namespace {
// `count` distinct ideographs from `first` on, as UTF-8.
std::string Ideographs(char32_t first, int count) {
  std::u32string text;
  for (int i = 0; i < count; ++i) text.push_back(first + static_cast<char32_t>(i));
  return EncodeUtf8(text);
}
// Puts the atlas back as the other tests expect it, whatever a test did to it.
struct AtlasBudget {
  explicit AtlasBudget(size_t pages) {
    ClearTextCaches();
    GlyphAtlas::Instance().SetPageBudget(pages);
  }
  ~AtlasBudget() {
    GlyphAtlas::Instance().SetPageBudget(GlyphAtlas::kDefaultPageBudget);
    ClearTextCaches();
  }
};
}  // namespace

TEST(TextGlyphAtlas, ManyNewGlyphsKeepToThePageBudgetAndStayDrawable) {
  AtlasBudget budget(GlyphAtlas::kDefaultPageBudget);
  GlyphAtlas& atlas = GlyphAtlas::Instance();
  TextSettings s = Settings(0);
  s.fontSize = 150;  // some forty glyphs a page: the texts below want three times the budget
  s.wrap = false;
  const std::string early = "\u3042\u3044\u3046";
  TextLayoutResult before = Layout(early, s);
  TextLayoutCache& cache = TextLayoutCache::Instance();
  for (int k = 0; k < 48; ++k) {
    TextLayoutResult r = Layout(Ideographs(0x4E00 + k * 40, 40), s);
    ASSERT_EQ(r.quads.size(), 40u) << k;  // each layout gets every glyph it asks for
    EXPECT_EQ(r.atlasEpoch, atlas.Epoch());
    EXPECT_LE(atlas.PageCount(), GlyphAtlas::kDefaultPageBudget) << k;
  }
  EXPECT_EQ(atlas.PageCount(), GlyphAtlas::kDefaultPageBudget);
  EXPECT_GT(atlas.Epoch(), before.atlasEpoch);
  // The early text's pages were emptied: it is laid out again, not served from the cache.
  auto misses = cache.GetStats().misses;
  TextLayoutResult again = Layout(early, s);
  EXPECT_EQ(cache.GetStats().misses, misses + 1);
  EXPECT_EQ(again.atlasEpoch, atlas.Epoch());
  ASSERT_EQ(again.quads.size(), before.quads.size());
}

TEST(TextGlyphAtlas, ALayoutBiggerThanTheBudgetDrawsWhatFitsAndNoMore) {
  AtlasBudget budget(1);
  TextSettings s = Settings(0);
  s.fontSize = 200;  // about twenty-five glyphs fill the one page
  s.wrap = false;
  TextLayoutResult r = Layout(Ideographs(0x5000, 60), s);
  EXPECT_EQ(GlyphAtlas::Instance().PageCount(), 1u);
  EXPECT_GT(r.quads.size(), 10u);
  EXPECT_LT(r.quads.size(), 60u);
  EXPECT_EQ(r.characterCount, 60);
  // The next, smaller text finds room again: the first layout's page is no longer held.
  TextLayoutResult next = Layout(Ideographs(0x6000, 5), s);
  EXPECT_EQ(next.quads.size(), 5u);
}

TEST(TextGlyphAtlas, ARichTextSizeIsClampedToASaneMaximum) {
  TextSettings s = Settings(0);
  s.wrap = false;
  for (const char* text : {"<size=100000>\u56FD", "<size=5000%>\u56FD", "<size=+9999>\u56FD"}) {
    SCOPED_TRACE(text);
    TextLayoutResult r = Layout(text, s);
    ASSERT_EQ(r.quads.size(), 1u);
    EXPECT_LE(r.quads[0].rect.height, StyledChar::kMaxRichTextSize);
    EXPECT_GT(r.quads[0].rect.height, StyledChar::kMaxRichTextSize * 0.7f);
  }
  // The label's own size is not a rich-text size.
  s.fontSize = 400;
  EXPECT_GT(Layout("\u56FD", s).quads[0].rect.height, StyledChar::kMaxRichTextSize);
}

TEST(TextUtf8, CountsCodePointsAndReplacesBrokenSequences) {
  EXPECT_EQ(CodePointCount("aあ𠮷"), 3u);
  EXPECT_EQ(Utf8Prefix("aあ𠮷b", 2), "aあ");
  EXPECT_EQ(DecodeUtf8("a\xFF"
                       "b"),
            (std::u32string{U'a', 0xFFFD, U'b'}));
  EXPECT_EQ(DecodeUtf8("\xE3\x81"), (std::u32string{0xFFFD}));
  EXPECT_EQ(DecodeUtf8("\xC0\xAF"), (std::u32string{0xFFFD}));  // overlong
  EXPECT_EQ(EncodeUtf8(DecodeUtf8("日本語 text")), "日本語 text");
  TextSettings s = Settings(0);
  EXPECT_EQ(Layout("a\xFF", s).characterCount, 2);
}
