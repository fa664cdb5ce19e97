// A full screen of UI at 1080 x 1920: 500 images and 200 labels in panels, a grid and a
// scrolling list. Measures the canvas walk with layout and mesh emission (steady, and after a
// screen resize that lays every rectangle out again), a pointer ray-cast, and the headless
// render of the whole picture.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/render/DrawList.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Builds one fixed UI tree in its own world and lets four benchmarks draw it, resize it, ray-cast
// into it or render it. The constructor creates the tree and forces a first canvas update, so that
// work falls outside the timed loops. Each benchmark makes a fresh instance, which also puts the
// shared screen size back to 1080 x 1920. The draw-list runs pass the canvas size themselves,
// while the renderer gets its size when it is constructed.
struct Screenful {
  ManualClock clock;
  World world{clock};
  // Declared after the world because members are built in order and destroyed in reverse: the
  // scope needs a live world at both ends, and the world needs its clock.
  World::Scope scope{world};

  GameObject* Node(const char* name, GameObject* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 size,
                   Vec2 pos) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = RectTransform::Ensure(go);
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return go;
  }

  Screenful() {
    Screen::SetSize(1080, 1920);
    GameObject* canvas = GameObject::Create("Canvas");
    RectTransform::Ensure(canvas);
    canvas->AddComponent<Canvas>();
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    // Equal to the screen size set above, so the starting layout needs no scaling; the taller
    // screen in the resize benchmark departs from it.
    scaler->referenceResolution = {1080, 1920};
    Node("bg", canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0})
        ->AddComponent<Image>()
        ->SetColor({0.1f, 0.1f, 0.2f, 1});

    // A grid of 300 icons with a label each of the first 100.
    GameObject* grid = Node("grid", canvas, {0, 1}, {1, 1}, {0, 900}, {0, -450});
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->cellSize = {100, 80};
    g->spacing = {6, 6};
    for (int i = 0; i < 300; ++i) {
      GameObject* cell = Node("cell", grid, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 80}, {0, 0});
      // Red steps through five shades from 0.2 to 0.6, so cell 7 gets 0.4.
      cell->AddComponent<Image>()->SetColor({0.2f + (i % 5) * 0.1f, 0.5f, 0.7f, 1});
      if (i < 100) {
        auto* t = Node("label", cell, {0, 0}, {1, 1}, {0, 0}, {0, 0})->AddComponent<Text>();
        t->SetFontSize(24);
        t->SetText("P" + std::to_string(i));
        t->SetAlignment(TextAnchor::MiddleCenter);
      }
    }
    // A clipped list of 100 rows: a background, an icon and a label per row.
    GameObject* view = Node("view", canvas, {0, 0}, {1, 0}, {-40, 900}, {0, 470});
    view->AddComponent<Image>()->SetColor({0, 0, 0, 0.5f});
    view->AddComponent<RectMask2D>();
    GameObject* content = Node("content", view, {0, 1}, {1, 1}, {0, 0}, {0, 0});
    auto* list = content->AddComponent<VerticalLayoutGroup>();
    list->spacing = 4;
    list->childForceExpandHeight = false;
    for (int i = 0; i < 100; ++i) {
      // The rows ask for 100 x 90 plus 99 gaps of 4, or 9,396 units of height, against 900 for the
      // view, so most of the list lies outside the mask.
      GameObject* row = Node("row", content, {0, 1}, {1, 1}, {0, 90}, {0, 0});
      row->AddComponent<Image>()->SetColor({0.3f, 0.3f, 0.3f, 1});
      Node("icon", row, {0, 0.5f}, {0, 0.5f}, {70, 70}, {50, 0})->AddComponent<Image>();
      auto* t = Node("name", row, {0, 0}, {1, 1}, {-120, 0}, {60, 0})->AddComponent<Text>();
      t->SetFontSize(32);
      // Mixes Japanese text with digits that differ per row: row 50 shows 50 and 1850.
      t->SetText("プレイヤー " + std::to_string(i) + "  スコア " + std::to_string(i * 37));
      t->SetOverflowMode(text::Overflow::Ellipsis);
    }
    // Settles the layout here, so that the steady benchmark does not time the first build.
    Canvas::ForceUpdateCanvases();
  }
};

void BM_UiDrawListSteady(benchmark::State& state) {
  Screenful s;
  render::DrawList list;
  for (auto _ : state) {
    // The list is reused between iterations. Without the clear, triangles would pile up and the
    // count reported after the loop would cover many frames instead of the last one.
    list.Clear();
    Canvas::BuildDrawList(s.world, {1080, 1920}, list);
    benchmark::DoNotOptimize(list.TriangleCount());
  }
  state.counters["triangles"] = static_cast<double>(list.TriangleCount());
}
BENCHMARK(BM_UiDrawListSteady)->Unit(benchmark::kMicrosecond);

void BM_UiDrawListAfterResize(benchmark::State& state) {
  Screenful s;
  render::DrawList list;
  bool tall = false;
  for (auto _ : state) {
    // Flipped before use, so the first iteration already moves from 1920 to 2400 and each later
    // one changes the height again. An unchanged size would not force a new layout.
    tall = !tall;
    Screen::SetSize(1080, tall ? 2400 : 1920);
    list.Clear();
    // The size passed here has to follow the same flag as the screen size, or the two would
    // disagree.
    Canvas::BuildDrawList(s.world, {1080, tall ? 2400.0f : 1920.0f}, list);
    benchmark::DoNotOptimize(list.TriangleCount());
  }
}
BENCHMARK(BM_UiDrawListAfterResize)->Unit(benchmark::kMicrosecond);

void BM_UiRaycast(benchmark::State& state) {
  Screenful s;
  EventSystem& es = EventSystem::Of(s.world);
  std::vector<RaycastResult> hits;
  for (auto _ : state) {
    es.RaycastAll({540, 300}, hits);
    benchmark::DoNotOptimize(hits.size());
  }
}
BENCHMARK(BM_UiRaycast)->Unit(benchmark::kMicrosecond);

void BM_UiHeadlessRender(benchmark::State& state) {
  Screenful s;
  render::HeadlessRenderer renderer(1080, 1920);
  // Leaves before the timed loop when the renderer could not be set up, so the run is reported as
  // an error and not as a time.
  if (!renderer.Ok()) {
    state.SkipWithError("no software renderer");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(renderer.Render(s.world));
  // Read after the loop, so it describes the last rendered picture and not a sum over iterations.
  state.counters["triangles"] = static_cast<double>(renderer.LastTriangleCount());
}
BENCHMARK(BM_UiHeadlessRender)->Unit(benchmark::kMillisecond);

}  // namespace
