// The whiteboard's board: a full replay of 200 batches of 200 samples (a history as long as
// the server lets it grow between compactions), and a snapshot's encode and decode, each
// beside its bare baseline (a bare loop over the same samples, a bare copy of the buffer).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "games/whiteboard/WBDrawingHistory.h"
#include "server/whiteboard/WBUnifyTextureData.h"

namespace {

using whiteboard::Constants;
constexpr int W = Constants::DRAWING_RESOLUTION_WIDTH;
constexpr int H = Constants::DRAWING_RESOLUTION_HEIGHT;

std::string Batch(int b) {
  std::string out = "[";
  for (int i = 0; i < 200; ++i) {
    const int x = (b * 37 + i * 3) % W, y = (b * 53 + i * 5) % H;
    out += (i ? "," : "") + whiteboard::WBPixelData{x, y, static_cast<Constants::ColorType>(b % 6),
                                                    static_cast<Constants::ThicknessType>(b % 4)}
                                .ToCompactJson();
  }
  return out + "]";
}

struct Board {
  whiteboard::WBDrawColorData colours = whiteboard::WBDrawColorData::Default();
  whiteboard::WBThicknessData widths = whiteboard::WBThicknessData::Default();
  whiteboard::WBDrawingHistory history{W, H};
  Board() {
    engine::Log::SetEnabled(false);
    history.SetTables(&colours, &widths);
    for (int b = 1; b <= 200; ++b)
      history.AddPixels({std::string(Constants::EventAdd), Batch(b), b, 1 + b % 3}, false);
  }
};

void BM_FullReplay200x200(benchmark::State& state) {
  Board board;
  for (auto _ : state) {
    board.history.RestoreHistory();
    benchmark::DoNotOptimize(board.history.GetPixels().data());
  }
}
BENCHMARK(BM_FullReplay200x200)->Unit(benchmark::kMillisecond);

// Baseline: one pixel written per sample, no pen and no line.
void BM_BareSampleLoop(benchmark::State& state) {
  Board board;
  auto& pixels = board.history.GetPixels();
  for (auto _ : state) {
    for (const auto& e : board.history.PixelHistory().GetHistories())
      for (const auto& s : e->pixels)
        if (s.x >= 0) pixels[static_cast<size_t>(s.x + s.y * W)] = engine::Color::Black();
    benchmark::DoNotOptimize(pixels.data());
  }
}
BENCHMARK(BM_BareSampleLoop)->Unit(benchmark::kMillisecond);

void BM_SnapshotEncode(benchmark::State& state) {
  Board board;
  board.history.RestoreHistory();
  whiteboard::WBUnifyTextureData codec;
  for (auto _ : state) {
    codec.ToJson(W, H, board.history.GetPixels());
    benchmark::DoNotOptimize(codec.GetString().data());
  }
  state.counters["bytes"] = static_cast<double>(codec.GetString().size());
}
BENCHMARK(BM_SnapshotEncode)->Unit(benchmark::kMillisecond);

void BM_SnapshotDecode(benchmark::State& state) {
  Board board;
  board.history.RestoreHistory();
  whiteboard::WBUnifyTextureData codec;
  codec.ToJson(W, H, board.history.GetPixels());
  const std::string text = codec.GetString();
  for (auto _ : state) benchmark::DoNotOptimize(codec.FromJson(text));
}
BENCHMARK(BM_SnapshotDecode)->Unit(benchmark::kMillisecond);

// Baseline: a copy of the board's buffer.
void BM_BareBufferCopy(benchmark::State& state) {
  Board board;
  for (auto _ : state) {
    std::vector<engine::Color> copy = board.history.GetPixels();
    benchmark::DoNotOptimize(copy.data());
  }
}
BENCHMARK(BM_BareBufferCopy)->Unit(benchmark::kMillisecond);

}  // namespace
