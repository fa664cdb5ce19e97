// The pixel canvas: one long stroke drawn sample by sample as the pen moves (each sample
// uploads what it painted), and 10,000 received drawing events replayed onto a fresh canvas.
// The baselines draw the same samples with the same pen into a bare RGBA raster, the replay's
// parsing the same text and copying each stroke's rectangle as its undo snapshot.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>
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

// Member order matters: the world is built on the clock and the scope on the world, and all three
// stand before the constructor body creates the object that carries the canvas.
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
  // The radius grows from 20 to just under 250, so with truncation towards zero each coordinate
  // stays within 7 to 505 and no sample leaves the 512 canvas. With count 2000, i = 0 gives (276,
  // 256) and i = 1000 gives t = 20, r = 135 and (311, 379).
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

// The same dot and thick line as the canvas, one byte word per pixel, clipped per pixel.
struct BareRaster {
  static constexpr int kSide = 512, kPen = 8;
  static constexpr uint32_t kWhite = 0xffffffffu, kBlack = 0xff000000u;
  std::vector<uint32_t> px = std::vector<uint32_t>(kSide * kSide, kWhite);
  void Put(int x, int y) {
    // The clip for both shapes, as a strip near an edge or the right side of a dot may fall
    // outside px. The index runs row by row: (3, 2) is 3 + 2 * 512 = 1027.
    if (x >= 0 && y >= 0 && x < kSide && y < kSide) px[static_cast<size_t>(x + y * kSide)] = kBlack;
  }
  void Dot(int px0, int py0) {
    const int x0 = std::max(0, px0 - kPen / 2), y0 = std::max(0, py0 - kPen / 2);
    // Squared radius, 64 / 4 = 16. For a centre of (100, 100) the square is 96 to 103 each way:
    // (96, 100) gives 16 and is painted, (97, 97) gives 18 and is not.
    const float r = (kPen * kPen) / 4;
    for (int y = y0; y < y0 + kPen; ++y)
      for (int x = x0; x < x0 + kPen; ++x) {
        const float dx = static_cast<float>(px0 - x), dy = static_cast<float>(py0 - y);
        if (dx * dx + dy * dy <= r) Put(x, y);
      }
  }
  void Line(int x0, int y0, int x1, int y1) {
    float nx = static_cast<float>(y1 - y0), ny = static_cast<float>(x0 - x1);
    const float len = std::sqrt(nx * nx + ny * ny);
    // Two equal points have no direction; the zero normal avoids a division by zero, and the
    // single strip then paints the same 2 by 2 block eight times.
    if (len > 0.00001f)
      nx /= len, ny /= len;
    else
      nx = ny = 0;
    const int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    // Walks the pen's width across the line at one point, in unit steps along the normal. For the
    // line (10, 20) to (20, 20) the normal is (0, -1), so the strip at (10, 20) starts at fy = 24
    // and paints rows 16 to 24 of columns 9 and 10; the 2 by 2 block covers pixels a slanted
    // normal would step over.
    auto strip = [&](int x, int y) {
      float fx = x - nx * kPen * 0.5f, fy = y - ny * kPen * 0.5f;
      for (int s = 0; s < kPen; ++s, fx += nx, fy += ny) {
        const int xi = static_cast<int>(fx) - 1, yi = static_cast<int>(fy) - 1;
        Put(xi, yi), Put(xi + 1, yi), Put(xi, yi + 1), Put(xi + 1, yi + 1);
      }
    };
    int x = x0, y = y0;
    if (dx > dy) {
      // Integer stepping along the longer axis, both ends included. With dx = 4 and dy = 1, e runs
      // -4, -2, 0: y moves after the second strip and e drops to -8, so two strips lie on the
      // first row and three on the next.
      for (int i = 0, e = -dx; i <= dx; ++i) {
        strip(x, y);
        e += 2 * dy;
        x += sx;
        if (e >= 0) y += sy, e -= 2 * dx;
      }
    } else {
      for (int i = 0, e = -dy; i <= dy; ++i) {
        strip(x, y);
        e += 2 * dx;
        if (e >= 0) x += sx;
        y += sy;
        if (e >= 0) e -= 2 * dy;
      }
    }
  }
};

void BM_BareRgbaStroke(benchmark::State& state) {
  BareRaster raster;
  const auto samples = Spiral(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const PixelData* previous = nullptr;
    for (const PixelData& p : samples) {
      if (previous) raster.Line(previous->x, previous->y, p.x, p.y);
      raster.Dot(p.x, p.y);
      previous = &p;
    }
    benchmark::DoNotOptimize(raster.px.data());
    state.PauseTiming();
    std::fill(raster.px.begin(), raster.px.end(), BareRaster::kWhite);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BareRgbaStroke)->Arg(2000)->Unit(benchmark::kMillisecond);

// Strokes of 8 samples each, every 50th event an undo and every 200th a clear.
std::vector<Event> ReplayEvents() {
  std::vector<Event> events;
  const auto samples = Spiral(10000 * 8);
  for (int i = 0; i < 10000; ++i) {
    // Must come before the undo test, since 199 % 50 is also 49. In all there are 50 clears, 150
    // undos and 9800 strokes.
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
      // Completes the list after the last comma; the negative x is what the baseline takes as
      // pen-up.
      data += "{\"x\":-1,\"y\":-1}]";
      events.push_back({"LoomletEvent::Add", data, i});
    }
  }
  return events;
}

void BM_Replay10000Events(benchmark::State& state) {
  const std::vector<Event> events = ReplayEvents();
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

// Baseline of the replay: the same parse and pen on a bare raster; a pen-up copies the stroke's
// rectangle of the last snapshot aside and the stroke into it, an undo copies one back.
void BM_BareReplayCopyingRectSnapshots(benchmark::State& state) {
  const std::vector<Event> events = ReplayEvents();
  // The box of the samples has to grow by the pen's reach: 8 / 2 + 2 = 6, while a strip paints at
  // most 5 pixels from its line.
  constexpr int kSide = BareRaster::kSide, kReach = BareRaster::kPen / 2 + 2;
  struct Snapshot {
    int x0, y0, x1, y1;
    std::vector<uint32_t> before;  // the rectangle of the snapshot below, row by row
  };
  for (auto _ : state) {
    state.PauseTiming();
    BareRaster raster;
    // The board as of the last finished stroke: it equals raster.px whenever no stroke is open, so
    // it still holds the pixels an undo needs.
    std::vector<uint32_t> last = raster.px;
    std::vector<Snapshot> history;
    state.ResumeTiming();
    int x0 = kSide, y0 = kSide, x1 = -1, y1 = -1;
    for (const Event& e : events) {
      if (e.type == "LoomletEvent::Clear") {
        std::fill(raster.px.begin(), raster.px.end(), BareRaster::kWhite);
        last = raster.px;
        history.clear();
        continue;
      }
      if (e.type == "LoomletEvent::Undo") {
        if (history.empty()) continue;
        const Snapshot& r = history.back();
        const size_t w = static_cast<size_t>(r.x1 - r.x0 + 1);
        // Restores both buffers, or the next stroke's snapshot would save the pixels just undone.
        for (int y = r.y0; y <= r.y1; ++y) {
          const uint32_t* from = r.before.data() + static_cast<size_t>(y - r.y0) * w;
          std::memcpy(&last[static_cast<size_t>(y * kSide + r.x0)], from, w * sizeof(uint32_t));
          std::memcpy(&raster.px[static_cast<size_t>(y * kSide + r.x0)], from,
                      w * sizeof(uint32_t));
        }
        history.pop_back();
        continue;
      }
      // Wraps the bare array in an object; with exceptions off, bad text gives a discarded value
      // instead of a throw.
      const auto parsed = nlohmann::json::parse("{\"data\": " + e.data + "}", nullptr, false);
      bool open = false;
      PixelData previous{};
      for (const auto& s : parsed["data"]) {
        const PixelData p{s["x"].get<int>(), s["y"].get<int>()};
        if (p.x >= 0) {
          if (open) raster.Line(previous.x, previous.y, p.x, p.y);
          raster.Dot(p.x, p.y);
          x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
          x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
          previous = p;
          open = true;
          continue;
        }
        if (!open) continue;
        open = false;
        // Samples from x = 100 to 120 give columns 94 to 126, both inclusive, so w is 33.
        Snapshot snap{std::max(0, x0 - kReach),
                      std::max(0, y0 - kReach),
                      std::min(kSide - 1, x1 + kReach),
                      std::min(kSide - 1, y1 + kReach),
                      {}};
        x0 = y0 = kSide, x1 = y1 = -1;
        const size_t w = static_cast<size_t>(snap.x1 - snap.x0 + 1);
        snap.before.resize(w * static_cast<size_t>(snap.y1 - snap.y0 + 1));
        for (int y = snap.y0; y <= snap.y1; ++y) {
          const size_t at = static_cast<size_t>(y * kSide + snap.x0);
          // The old pixels have to be saved before the next copy overwrites them in last with the
          // finished stroke.
          std::memcpy(snap.before.data() + static_cast<size_t>(y - snap.y0) * w, &last[at],
                      w * sizeof(uint32_t));
          std::memcpy(&last[at], &raster.px[at], w * sizeof(uint32_t));
        }
        history.push_back(std::move(snap));
      }
    }
    benchmark::DoNotOptimize(raster.px.data());
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_BareReplayCopyingRectSnapshots)->Unit(benchmark::kMillisecond);

}  // namespace
