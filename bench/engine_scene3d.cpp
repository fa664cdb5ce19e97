// The 3D test stage at 1080 x 1920 (a barrel with a sword and a figure over a background
// picture, under a button), headless: the 3D pass's parts beside the frame's 2D pass.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "engine/World.h"
#include "engine/render/DrawList.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/scene3d/ScenePass.h"
#include "engine/scene3d/ScreenTriangle.h"
#include "support/Barrel3DScene.h"

using namespace engine;
using namespace engine::scene3d;

namespace {

struct Stage {
  ManualClock clock;
  World world{clock, "bench3d"};
  World::Scope scope{world};
  Barrel3DScene scene;
  render::HeadlessRenderer renderer{Barrel3DScene::kWidth, Barrel3DScene::kHeight};
  const Vec2 size{Barrel3DScene::kWidth, Barrel3DScene::kHeight};

  Stage() {
    scene.Build();
    renderer.Render(world);  // warm: textures uploaded
  }
};

Stage& TheStage() {
  static Stage stage;
  return stage;
}

// Baseline: the bare loop of one matrix over as many vertices as the stage has.
void BM_BareVertexTransform(benchmark::State& state) {
  std::vector<Vec3> in(1200, Vec3{0.3f, 0.5f, 0.7f}), out(in.size());
  Mat4 m = Mat4::TRS({0, 1, -4}, Vec3{15, 30, 0}, Vec3::One());
  for (auto _ : state) {
    for (size_t i = 0; i < in.size(); ++i) out[i] = m.MultiplyPoint(in[i]);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_BareVertexTransform);

// Baseline: clearing a screen-sized RGBA picture once.
void BM_BareScreenClear(benchmark::State& state) {
  std::vector<uint8_t> px(static_cast<size_t>(1080) * 1920 * 4);
  for (auto _ : state) {
    std::memset(px.data(), 0, px.size());
    benchmark::DoNotOptimize(px.data());
  }
}
BENCHMARK(BM_BareScreenClear);

// Projection, culling, clipping and sorting of what the 3D camera sees.
void BM_ScenePassCollect(benchmark::State& state) {
  Stage& s = TheStage();
  std::vector<ScreenTriangle> tris;
  for (auto _ : state) {
    ScenePass::Of(s.world).Collect(*s.scene.camera, s.size, tris);
    benchmark::DoNotOptimize(tris.data());
  }
  state.counters["triangles"] = static_cast<double>(tris.size());
}
BENCHMARK(BM_ScenePassCollect)->Unit(benchmark::kMicrosecond);

// The 3D pass into a draw list: collect, then the depth-buffer raster (or painter's order).
void BM_ScenePassDraw(benchmark::State& state) {
  Stage& s = TheStage();
  ScenePass& pass = ScenePass::Of(s.world);
  pass.order = state.range(0) ? ScenePass::Order::DepthBuffer : ScenePass::Order::Painter;
  render::DrawList list;
  for (auto _ : state) {
    list.Clear();
    pass.Draw(*s.scene.camera, s.size, list);
    benchmark::DoNotOptimize(list.Batches().data());
  }
  state.counters["triangles"] = static_cast<double>(pass.LastTriangleCount());
  pass.order = ScenePass::Order::DepthBuffer;
}
BENCHMARK(BM_ScenePassDraw)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The whole headless frame: background, 3D pass, UI, software drawing and read-back; with the
// 3D camera off, the same frame's 2D pass alone.
void BM_HeadlessFrame(benchmark::State& state) {
  Stage& s = TheStage();
  s.scene.camera->SetEnabled(state.range(0) != 0);
  for (auto _ : state) benchmark::DoNotOptimize(s.renderer.Render(s.world).get());
  state.counters["triangles"] = static_cast<double>(s.renderer.LastTriangleCount());
  s.scene.camera->SetEnabled(true);
}
BENCHMARK(BM_HeadlessFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
