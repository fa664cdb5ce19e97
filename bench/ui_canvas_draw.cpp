// The pixel canvas: one long stroke drawn sample by sample as the pen moves (each sample
// uploads what it painted), and 10,000 received drawing events replayed onto a fresh canvas.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "ui/canvas/Drawing.h"

namespace {

struct Event {
  std::string type, data;
  int32_t id;
};

struct Plane {
  engine::ManualClock clock;
  engine::World world{clock, "bench"};
  engine::World::Scope scope{world};
  Drawing* drawing;
  Plane() {
    engine::Log::SetEnabled(false);
    drawing = engine::GameObject::Create("Plane")->AddComponent<Drawing>();
    drawing->initOnStart = false;
    drawing->Init(512, 512);
  }
};

// A spiral of `count` samples over the canvas.
std::vector<PixelData> Spiral(int count) {
  std::vector<PixelData> out;
  for (int i = 0; i < count; ++i) {
    float t = i * 0.02f;
    float r = 20 + 230 * (i / static_cast<float>(count));
    out.push_back(
        {256 + static_cast<int>(r * std::cos(t)), 256 + static_cast<int>(r * std::sin(t))});
  }
  return out;
}

void BM_LongStroke(benchmark::State& state) {
  Plane plane;
  const auto samples = Spiral(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (const PixelData& p : samples) plane.drawing->UpdatePixel(p);
    plane.drawing->UpdatePixel(nullptr);
    state.PauseTiming();
    plane.drawing->Clear();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LongStroke)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_Replay10000Events(benchmark::State& state) {
  // Strokes of 8 samples each, every 50th event an undo and every 200th a clear (snapshots are
  // whole canvases).
  std::vector<Event> events;
  const auto samples = Spiral(10000 * 8);
  for (int i = 0; i < 10000; ++i) {
    if (i % 200 == 199) {
      events.push_back({"LoomletEvent::Clear", "", i});
    } else if (i % 50 == 49) {
      events.push_back({"LoomletEvent::Undo", "", i});
    } else {
      std::string data = "[";
      for (int k = 0; k < 8; ++k) {
        const PixelData& p = samples[static_cast<size_t>(i * 8 + k)];
        data += "{\"x\":" + std::to_string(p.x) + ",\"y\":" + std::to_string(p.y) + "},";
      }
      data += "{\"x\":-1,\"y\":-1}]";
      events.push_back({"LoomletEvent::Add", data, i});
    }
  }
  for (auto _ : state) {
    state.PauseTiming();
    Plane plane;
    state.ResumeTiming();
    for (const Event& e : events) plane.drawing->UpdateEvent(e);
    benchmark::DoNotOptimize(plane.drawing->Buffer());
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Replay10000Events)->Unit(benchmark::kMillisecond);

}  // namespace
