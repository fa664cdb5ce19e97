// The drawing quiz's pictures: eight drawers' 60 s drawings (one batch of samples a second),
// a question replayed at speed 3 frame by frame, and every final picture rendered at speed
// 1000 as the thumbnails are. The bare frame of the same world is the baseline.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/Driver.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "games/drawing_quiz/draw/DQDrawing.h"

namespace {

using drawing_quiz::DQDrawing;
using drawing_quiz::DQOutputEventData;

constexpr int kDrawers = 8;
constexpr int kSeconds = 60;
constexpr int kSamplesPerSecond = 30;

// One drawer's events: a batch a second of a wandering pen, each batch ending with a pen-up.
std::vector<DQOutputEventData> Drawing(int drawer, int32_t& id) {
  std::vector<DQOutputEventData> out;
  for (int s = 0; s < kSeconds; ++s) {
    std::string data = "[";
    for (int i = 0; i < kSamplesPerSecond; ++i) {
      const float t = (s * kSamplesPerSecond + i) * 0.05f + drawer;
      const int x = 256 + static_cast<int>(200 * std::cos(t * 0.7f));
      const int y = 256 + static_cast<int>(200 * std::sin(t * 1.3f));
      data += "[" + std::to_string(x) + "," + std::to_string(y) + "," +
              std::to_string(s * 1000 + i * 33) + "],";
    }
    data += "[-1,-1," + std::to_string(s * 1000 + 999) + "]]";
    out.push_back({"DrawingQuizEvent::Add", data, id++, drawer + 1});
  }
  return out;
}

struct Bench {
  engine::Driver driver;
  engine::World& world = driver.AddWorld("bench");
  engine::World::Scope scope{world};
  DQDrawing* plane = nullptr;
  std::vector<std::vector<DQOutputEventData>> drawings;

  Bench() {
    engine::Log::SetEnabled(false);
    plane = engine::GameObject::Create("Plane")->AddComponent<DQDrawing>();
    plane->Init(512, 512);
    int32_t id = 1;
    for (int d = 0; d < kDrawers; ++d) drawings.push_back(Drawing(d, id));
    driver.Step();
  }
  // Runs one replay to its end; the frames it took.
  int64_t Replay(const std::vector<DQOutputEventData>& list, float speed) {
    bool done = false;
    plane->ClearProcessedEvent();
    plane->Clear();
    plane->UpdateEventsAsync(
        list, speed, [&] { done = true; }, kSeconds * 1000);
    const int64_t before = driver.FramesRun();
    while (!done) driver.Step();
    return driver.FramesRun() - before;
  }
};

void BM_BareFrame(benchmark::State& state) {
  Bench b;
  for (auto _ : state) b.driver.Step();
}
BENCHMARK(BM_BareFrame)->Unit(benchmark::kMicrosecond);

// One frame of a question replay at speed 3: about 90 samples a frame at 30 frames a second.
void BM_QuestionReplayFrameAtSpeed3(benchmark::State& state) {
  Bench b;
  bool done = true;
  for (auto _ : state) {
    if (done) {
      state.PauseTiming();
      done = false;
      b.plane->ClearProcessedEvent();
      b.plane->Clear();
      b.plane->UpdateEventsAsync(
          b.drawings[0], 3, [&] { done = true; }, kSeconds * 1000);
      state.ResumeTiming();
    }
    b.driver.Step();
  }
}
BENCHMARK(BM_QuestionReplayFrameAtSpeed3)->Unit(benchmark::kMicrosecond);

// Every final picture at speed 1000, drawer after drawer; the counter is frames per pass.
void BM_AllThumbnailsAtSpeed1000(benchmark::State& state) {
  Bench b;
  int64_t frames = 0;
  for (auto _ : state)
    for (const auto& list : b.drawings) frames += b.Replay(list, 1000);
  state.counters["frames_per_pass"] =
      benchmark::Counter(static_cast<double>(frames) / static_cast<double>(state.iterations()));
  state.counters["seconds_per_frame"] = benchmark::Counter(
      static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AllThumbnailsAtSpeed1000)->Unit(benchmark::kMillisecond);

}  // namespace
