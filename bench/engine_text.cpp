// Text shaping: laying out labels with the layout cache (a label that does not change) and
// without it (every call shapes and wraps again; glyph pictures stay cached in the atlas); and
// texts of glyphs never seen before at a full glyph atlas, beside SDL_ttf's bare rasterising of
// the same glyphs.
#include <SDL2/SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/text/FontRegistry.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextLayoutCache.h"
#include "engine/text/Utf8.h"

using namespace engine::text;

namespace {
std::vector<std::string> Labels() {
  const char* samples[] = {
      "第3問 正解はどれ？",
      "みんなでクイズ！早押しで答えよう。",
      "Player 12  スコア 3,450",
      "<color=#FF4040>残り時間</color> 00:59",
      "ゲームを始めるには「スタート」をタップしてください。",
      "Kestrona Party Games",
  };
  std::vector<std::string> out;
  for (int i = 0; i < 200; ++i)
    out.push_back(std::string(samples[i % 6]) + " #" + std::to_string(i));
  return out;
}

TextSettings Settings() {
  TextSettings s;
  s.fontSize = 40;
  s.extents = {600, 120};
  s.overflow = Overflow::Ellipsis;
  return s;
}

void LayOutAll(benchmark::State& state, bool cached) {
  TextLayoutCache::Instance().SetEnabled(cached);
  auto labels = Labels();
  TextSettings s = Settings();
  for (const auto& l : labels) Layout(l, s);  // warm the glyph atlas
  for (auto _ : state)
    for (const auto& l : labels) benchmark::DoNotOptimize(Layout(l, s));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(labels.size()));
  TextLayoutCache::Instance().SetEnabled(true);
}

void BM_Layout200LabelsCached(benchmark::State& state) { LayOutAll(state, true); }
void BM_Layout200LabelsUncached(benchmark::State& state) { LayOutAll(state, false); }

void BM_LayoutAutoSizeUncached(benchmark::State& state) {
  TextLayoutCache::Instance().SetEnabled(false);
  TextSettings s = Settings();
  s.autoSize = true;
  s.minSize = 12;
  s.maxSize = 80;
  std::string text = "ゲームを始めるには「スタート」をタップしてください。みんなで遊ぼう！";
  for (auto _ : state) benchmark::DoNotOptimize(Layout(text, s));
  TextLayoutCache::Instance().SetEnabled(true);
}

constexpr int kFreshGlyphs = 8;
constexpr int kFreshPixels = 96;
// The next kFreshGlyphs ideographs of a run of 4000, so that each comes back long after the
// atlas has given its page to others.
std::u32string NextIdeographs(char32_t& next) {
  std::u32string out;
  for (int i = 0; i < kFreshGlyphs; ++i) {
    out.push_back(next);
    next = next + 1 >= 0x4E00 + 4000 ? 0x4E00 : next + 1;
  }
  return out;
}

void BM_LayoutNewGlyphsAtAFullAtlas(benchmark::State& state) {
  TextLayoutCache::Instance().SetEnabled(false);
  GlyphAtlas& atlas = GlyphAtlas::Instance();
  atlas.SetPageBudget(2);
  TextSettings s;
  s.fontSize = kFreshPixels;
  s.wrap = false;
  char32_t next = 0x4E00;
  for (auto _ : state) benchmark::DoNotOptimize(Layout(EncodeUtf8(NextIdeographs(next)), s));
  state.SetItemsProcessed(state.iterations() * kFreshGlyphs);
  state.counters["pages"] = static_cast<double>(atlas.PageCount());
  atlas.SetPageBudget(GlyphAtlas::kDefaultPageBudget);
  ClearTextCaches();
  TextLayoutCache::Instance().SetEnabled(true);
}

// Baseline: SDL_ttf draws the same glyphs, with no layout and no atlas.
void BM_RasteriseGlyphsBare(benchmark::State& state) {
  TTF_Font* font = FontRegistry::Instance().Default()->Prepare(kFreshPixels, false, 0);
  char32_t next = 0x4E00;
  for (auto _ : state)
    for (char32_t cp : NextIdeographs(next)) {
      SDL_Surface* glyph = TTF_RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255});
      benchmark::DoNotOptimize(glyph);
      SDL_FreeSurface(glyph);
    }
  state.SetItemsProcessed(state.iterations() * kFreshGlyphs);
}
}  // namespace

BENCHMARK(BM_LayoutNewGlyphsAtAFullAtlas);
BENCHMARK(BM_RasteriseGlyphsBare);
BENCHMARK(BM_Layout200LabelsCached);
BENCHMARK(BM_Layout200LabelsUncached);
BENCHMARK(BM_LayoutAutoSizeUncached);
