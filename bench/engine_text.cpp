// Text shaping: laying out labels with the layout cache (a label that does not change) and
// without it (every call shapes and wraps again; glyph pictures stay cached in the atlas).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/text/TextLayout.h"
#include "engine/text/TextLayoutCache.h"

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
}  // namespace

BENCHMARK(BM_Layout200LabelsCached);
BENCHMARK(BM_Layout200LabelsUncached);
BENCHMARK(BM_LayoutAutoSizeUncached);
