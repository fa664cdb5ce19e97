// A busy screen at 1080 x 1920 (500 images, 200 labels): UI layout into a draw list, and the
// whole headless frame (layout, software rasterisation and read-back).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/render/DrawList.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/SdlDrawListRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace engine::ui;

namespace {
constexpr int kImages = 500, kLabels = 200;

struct BusyScreen {
  ManualClock clock;
  World world{clock, "bench"};
  World::Scope scope{world};
  render::HeadlessRenderer renderer{1080, 1920};

  BusyScreen() {
    Screen::SetSize(1080, 1920);
    GameObject* canvas = GameObject::Create("Canvas");
    RectTransform::Ensure(canvas);
    canvas->AddComponent<Canvas>();
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 1920};
    auto tex = std::make_shared<render::Texture>(64, 64, Color(0.9f, 0.9f, 1, 1));
    auto sprite = render::Sprite::FromTexture(tex, "panel");
    sprite->left = sprite->right = sprite->top = sprite->bottom = 12;
    for (int i = 0; i < kImages; ++i) {
      GameObject* go = GameObject::Create("image", canvas);
      RectTransform* rt = RectTransform::Ensure(go);
      rt->SetAnchors({0, 0}, {0, 0});
      rt->SetPivot({0, 0});
      rt->SetAnchoredPosition({static_cast<float>(i % 20) * 54, static_cast<float>(i / 20) * 76});
      rt->SetSizeDelta({50, 70});
      Image* img = go->AddComponent<Image>();
      img->SetColor(Color(static_cast<float>(i % 7) / 7, static_cast<float>(i % 11) / 11, 0.6f, 1));
      if (i % 2) {
        img->SetSprite(sprite);
        img->SetType(Image::Type::Sliced);
      }
    }
    for (int i = 0; i < kLabels; ++i) {
      GameObject* go = GameObject::Create("label", canvas);
      RectTransform* rt = RectTransform::Ensure(go);
      rt->SetAnchors({0, 0}, {0, 0});
      rt->SetPivot({0, 0});
      rt->SetAnchoredPosition({static_cast<float>(i % 10) * 108, static_cast<float>(i / 10) * 95});
      rt->SetSizeDelta({104, 40});
      Text* t = go->AddComponent<Text>();
      t->SetFontSize(24);
      t->SetOverflowMode(text::Overflow::Ellipsis);
      t->SetText("スコア " + std::to_string(i * 37));
    }
    renderer.Render(world);  // warm: glyphs rasterised, textures uploaded
  }
};

BusyScreen& Screen1080() {
  static BusyScreen screen;
  return screen;
}

void BM_BuildDrawListUnchanged(benchmark::State& state) {
  BusyScreen& s = Screen1080();
  render::DrawList list;
  for (auto _ : state) {
    list.Clear();
    Canvas::BuildDrawList(s.world, {1080, 1920}, list);
    benchmark::DoNotOptimize(list.TriangleCount());
  }
  state.counters["triangles"] = static_cast<double>(list.TriangleCount());
  state.counters["batches"] = static_cast<double>(list.Batches().size());
}

void BM_BuildDrawListAfterResize(benchmark::State& state) {
  BusyScreen& s = Screen1080();
  render::DrawList list;
  bool tall = false;
  for (auto _ : state) {
    tall = !tall;
    Vec2 size{1080, tall ? 2400.0f : 1920.0f};
    Screen::SetSize(1080, static_cast<int>(size.y));
    list.Clear();
    Canvas::BuildDrawList(s.world, size, list);
    benchmark::DoNotOptimize(list.TriangleCount());
  }
  Screen::SetSize(1080, 1920);
}

void BM_RasteriseDrawList(benchmark::State& state) {
  BusyScreen& s = Screen1080();
  render::DrawList list;
  Canvas::BuildDrawList(s.world, {1080, 1920}, list);
  for (auto _ : state) benchmark::DoNotOptimize(s.renderer.RenderDrawList(list));
}

void BM_HeadlessFrame(benchmark::State& state) {
  BusyScreen& s = Screen1080();
  for (auto _ : state) benchmark::DoNotOptimize(s.renderer.Render(s.world));
}
}  // namespace

BENCHMARK(BM_BuildDrawListUnchanged)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildDrawListAfterResize)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RasteriseDrawList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMillisecond);
