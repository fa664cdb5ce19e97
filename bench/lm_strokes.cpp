// The word chain's picture pipeline: a drawer's stroke from capture to the sender's buffer and
// the canvas, beside a bare loop over the same samples; and a late seat's replay of 24 turns
// of 2,000 samples each, beside a bare parse of the same event data.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "games/loomlet/data/LMRecords.h"
#include "games/loomlet/draw/LMSender.h"
#include "ui/canvas/Drawing.h"

namespace {

// Members are built top to bottom: the world takes the clock and the scope takes the world, so
// both stand before the constructor body creates its object.
struct Plane {
  engine::ManualClock clock;
  engine::World world{clock, "bench"};
  engine::World::Scope scope{world};
  Drawing* drawing;
  loomlet::LMSender* sender;
  Plane() {
    engine::Log::SetEnabled(false);
    auto* go = engine::GameObject::Create("Plane");
    drawing = go->AddComponent<Drawing>();
    drawing->initOnStart = false;
    drawing->Init(512, 512);
    sender = go->AddComponent<loomlet::LMSender>();
  }
};

// A spiral around (256, 256) whose radius grows from 30 to just under 230, so its points stay
// inside the 512 x 512 canvas. The seed only turns the start angle, by 0.03 radians a unit; with
// seed 0 the first point is (286, 256).
std::vector<PixelData> Stroke(int count, int seed) {
  std::vector<PixelData> out;
  for (int i = 0; i < count; ++i) {
    float t = static_cast<float>(i + seed) * 0.03f;
    float r = 30 + 200 * (static_cast<float>(i) / static_cast<float>(count));
    out.push_back(
        {256 + static_cast<int>(r * std::cos(t)), 256 + static_cast<int>(r * std::sin(t))});
    // A marker the spiral itself can't produce follows every 50 points, so a count of 2000 returns
    // 2040 entries, the last one a marker.
    if (i % 50 == 49) out.push_back({-1, -1});
  }
  return out;
}

// Writes the samples as a JSON array by hand, with a comma before each but the first:
// [{"x":286,"y":256},{"x":-1,"y":-1}]. No samples give [].
std::string Data(const std::vector<PixelData>& samples) {
  std::string data = "[";
  for (size_t i = 0; i < samples.size(); ++i)
    data += (i ? "," : "") + std::string("{\"x\":") + std::to_string(samples[i].x) +
            ",\"y\":" + std::to_string(samples[i].y) + "}";
  return data + "]";
}

void BM_CaptureToCanvas(benchmark::State& state) {
  Plane plane;
  const auto samples = Stroke(2000, 0);
  for (auto _ : state) {
    for (const PixelData& p : samples) {
      plane.sender->AddData(1, p);
      plane.drawing->UpdatePixel(p);
    }
    // Wiping the canvas between strokes is kept off the clock.
    state.PauseTiming();
    plane.drawing->Clear();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(samples.size()));
}
BENCHMARK(BM_CaptureToCanvas)->Unit(benchmark::kMillisecond);

void BM_CaptureBareLoop(benchmark::State& state) {
  const auto samples = Stroke(2000, 0);
  std::vector<PixelData> sink;
  for (auto _ : state) {
    // Clearing keeps the capacity, so only the first pass pays for growth.
    sink.clear();
    for (const PixelData& p : samples) sink.push_back(p);
    benchmark::DoNotOptimize(sink.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(samples.size()));
}
BENCHMARK(BM_CaptureBareLoop)->Unit(benchmark::kMillisecond);

std::vector<loomlet::PixelOutDataArray> History() {
  std::vector<loomlet::PixelOutDataArray> events;
  int id = 0;
  for (int turn = 1; turn <= 24; ++turn) {
    const auto samples = Stroke(2000, turn * 7);
    // Each turn in two flushes.
    for (int half = 0; half < 2; ++half) {
      // 2040 entries split at 1020, which is 20 runs of 50 points and a marker, so neither flush
      // cuts a run.
      std::vector<PixelData> part(samples.begin() + half * (samples.size() / 2),
                                  half ? samples.end() : samples.begin() + samples.size() / 2);
      events.push_back({"LoomletEvent::Add", turn, Data(part), ++id});
    }
  }
  return events;
}

void BM_Replay24Turns(benchmark::State& state) {
  Plane plane;
  const auto events = History();
  for (auto _ : state) {
    // No event has turn 0, so the first one clears the canvas too: 24 timed clears per replay.
    int turn = 0;
    for (const auto& event : events) {
      if (event.order != turn) {
        plane.drawing->Clear();
        turn = event.order;
      }
      plane.drawing->UpdateEvent(event);
    }
    state.PauseTiming();
    // Each iteration replays the same ids, 1 to 48, so the record of processed events is emptied
    // first, untimed.
    plane.drawing->ClearProcessedEvent();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Replay24Turns)->Unit(benchmark::kMillisecond);

void BM_Replay24TurnsBareParse(benchmark::State& state) {
  const auto events = History();
  for (auto _ : state) {
    for (const auto& event : events) {
      // The event holds a bare array, so it is wrapped in an object under "data" to parse;
      // building that string is timed too.
      auto samples = engine::json::TryParse<PixelDataArray>("{\"data\":" + event.data + "}");
      benchmark::DoNotOptimize(samples);
    }
  }
}
BENCHMARK(BM_Replay24TurnsBareParse)->Unit(benchmark::kMillisecond);

}  // namespace
