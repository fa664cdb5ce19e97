// A busy screen at 1080 x 1920 (500 images, 200 labels): UI layout into a draw list, and the
// whole headless frame (layout, software rasterisation and read-back): drawn whole, with
// nothing changed and with one label changed.
// Baselines in the same binary: one copy of a prebuilt full-screen texture, and the same
// screen drawn with bare SDL calls (a fill or a tinted copy per rectangle onto an RGBA32
// surface, then read back), as a program without this renderer would draw it.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/render/DrawList.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/SdlDrawListRenderer.h"
#include "engine/render/SdlRuntime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace engine::ui;

namespace {
// The images fill 20 columns and 25 rows, the labels 10 columns and 20 rows. The last image ends
// at x 19 * 54 + 50 = 1076 and y 24 * 76 + 70 = 1894, so more of them would run off the top of the
// 1080 x 1920 screen.
constexpr int kImages = 500, kLabels = 200;

// Member order matters: the world is built on the clock and the scope on the world, and they are
// torn down in reverse. GameObject::Create is given no world, so the scope has to be open before
// the constructor body runs.
struct BusyScreen {
  ManualClock clock;
  World world{clock, "bench"};
  World::Scope scope{world};
  render::HeadlessRenderer renderer{1080, 1920};
  Text* changing = nullptr;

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
    // Borders of 12 on a 64 texel texture leave a 40 texel middle to be stretched.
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
      // Odd images are sliced and even ones plain, so 250 of each kind alternate in creation
      // order.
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
      // Label 117 sits in column 7, row 11, at (756, 1045). The pointer is borrowed from the
      // canvas's object tree.
      if (i == 117) changing = t;
    }
    renderer.Render(world);  // warm: glyphs rasterised, textures uploaded
  }
};

// Built on the first call and then shared, so repeated runs of a benchmark don't pay for the
// set-up again. Whatever one benchmark changes on this screen is seen by the next.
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
  // The list is cleared before each build, so these counts describe one screen and not the sum
  // over all iterations.
  state.counters["triangles"] = static_cast<double>(list.TriangleCount());
  state.counters["batches"] = static_cast<double>(list.Batches().size());
}

void BM_BuildDrawListAfterResize(benchmark::State& state) {
  BusyScreen& s = Screen1080();
  render::DrawList list;
  bool tall = false;
  for (auto _ : state) {
    // Flipping the height first makes each pass differ from the one before: 2400, 1920, 2400 and
    // so on. Screen and the size given to BuildDrawList are changed together so that they agree.
    tall = !tall;
    Vec2 size{1080, tall ? 2400.0f : 1920.0f};
    Screen::SetSize(1080, static_cast<int>(size.y));
    list.Clear();
    Canvas::BuildDrawList(s.world, size, list);
    benchmark::DoNotOptimize(list.TriangleCount());
  }
  // An odd number of passes ends at 2400, while the other benchmarks lay out for 1920.
  Screen::SetSize(1080, 1920);
}

void BM_RasteriseDrawList(benchmark::State& state) {
  BusyScreen& s = Screen1080();
  render::DrawList list;
  // Layout happens once, outside the loop, so only the drawing of a finished list is timed.
  Canvas::BuildDrawList(s.world, {1080, 1920}, list);
  for (auto _ : state) benchmark::DoNotOptimize(s.renderer.RenderDrawList(list));
}

// The whole screen drawn again every frame (as every frame was before it was retained).
void BM_HeadlessFrame(benchmark::State& state) {
  BusyScreen& s = Screen1080();
  for (auto _ : state) {
    // Has to be inside the loop: the renderer retains its picture, so without this the later
    // passes would measure an unchanged frame.
    s.renderer.InvalidateScreen();
    benchmark::DoNotOptimize(s.renderer.Render(s.world));
  }
}

void BM_HeadlessFrameUnchanged(benchmark::State& state) {
  BusyScreen& s = Screen1080();
  // Brings the retained picture up to date before timing, so that changes left by an earlier
  // benchmark are not charged to the first pass.
  s.renderer.Render(s.world);
  for (auto _ : state) benchmark::DoNotOptimize(s.renderer.Render(s.world));
}

void BM_HeadlessFrameOneLabelChanged(benchmark::State& state) {
  BusyScreen& s = Screen1080();
  s.renderer.Render(s.world);
  bool odd = false;
  double drawn = 0;
  for (auto _ : state) {
    odd = !odd;
    // The two texts differ, so successive passes have something to redraw. Their digits already
    // appear in the warm-up frame (label 5 reads 185), which keeps first-time glyph work out of
    // the timing.
    s.changing->SetText(odd ? "スコア 81" : "スコア 18");
    benchmark::DoNotOptimize(s.renderer.Render(s.world));
    drawn += static_cast<double>(s.renderer.LastUpdate().region.Area());
  }
  // The share of the screen drawn again each frame.
  state.counters["drawn"] = drawn / static_cast<double>(state.iterations()) / (1080.0 * 1920.0);
}

// One rectangle of the screen as bare SDL draws it.
struct BareCall {
  // Null means a plain fill with the colour below, and src is then unused. Otherwise the colour
  // tints the copy.
  SDL_Texture* texture = nullptr;
  SDL_Rect src{}, dst{};
  Uint8 r = 255, g = 255, b = 255, a = 255;
};

// Rounds to nearest, so 0.6 gives 153. Clamping comes first because a value such as 1.2 would give
// 306, which does not fit in a byte.
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); }

// A software renderer on its own surface with the busy screen turned into bare calls.
struct BareScreen {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::vector<SDL_Texture*> textures;
  std::vector<BareCall> calls;
  std::vector<uint8_t> picture = std::vector<uint8_t>(1080 * 1920 * 4);

  explicit BareScreen(Uint32 format) {
    render::SdlRuntime::EnsureCore();
    surface = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, format);
    sdl = SDL_CreateSoftwareRenderer(surface);
    // SDL fills overwrite by default; blending makes them respect alpha.
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
  }
  ~BareScreen() {
    // Textures go before the renderer, since destroying an SDL renderer also frees its textures.
    // The surface goes last because the renderer draws into it.
    for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
  }
  // The returned texture stays owned by this object, so callers must not destroy it. RGBA32 takes
  // the pixels as they are; any other format goes through ToNative, and the one other format used
  // here is ARGB8888. SDL copies the pixels during the update, so the temporary buffer may go
  // afterwards.
  SDL_Texture* Upload(const render::Texture& t, Uint32 format) {
    SDL_Texture* sdlTex =
        SDL_CreateTexture(sdl, format, SDL_TEXTUREACCESS_STATIC, t.Width(), t.Height());
    if (format == SDL_PIXELFORMAT_RGBA32) {
      SDL_UpdateTexture(sdlTex, nullptr, t.Pixels().data(), t.Width() * 4);
    } else {
      std::vector<uint8_t> native(t.Pixels().size());
      render::SdlDrawListRenderer::ToNative(t.Pixels().data(), t.Width(), t.Height(), native.data(),
                                            t.Width() * 4);
      SDL_UpdateTexture(sdlTex, nullptr, native.data(), t.Width() * 4);
    }
    SDL_SetTextureBlendMode(sdlTex, SDL_BLENDMODE_BLEND);
    textures.push_back(sdlTex);
    return sdlTex;
  }
  // Every quad of the list as one call (the busy screen has quads only).
  void Take(const render::DrawList& list) {
    const render::Texture* last = nullptr;
    SDL_Texture* lastSdl = nullptr;
    for (const render::DrawBatch& b : list.Batches()) {
      SDL_Texture* tex = nullptr;
      if (b.texture) {
        // Consecutive batches with one texture share an upload, even with an untextured batch
        // between them, because last is left alone there.
        if (b.texture != last) lastSdl = Upload(*b.texture, SDL_PIXELFORMAT_RGBA32);
        last = b.texture;
        tex = lastSdl;
      }
      // Six indices are the two triangles of a quad. The bounds start inside out, so the first
      // vertex sets them all.
      for (size_t i = 0; i + 6 <= b.indices.size(); i += 6) {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f, u0 = 1e9f, v0 = 1e9f, u1 = -1e9f,
              v1 = -1e9f;
        for (size_t k = i; k < i + 6; ++k) {
          const render::Vertex& v = b.vertices[static_cast<size_t>(b.indices[k])];
          x0 = std::min(x0, v.pos.x), x1 = std::max(x1, v.pos.x);
          y0 = std::min(y0, v.pos.y), y1 = std::max(y1, v.pos.y);
          u0 = std::min(u0, v.uv.x), u1 = std::max(u1, v.uv.x);
          v0 = std::min(v0, v.uv.y), v1 = std::max(v1, v.uv.y);
        }
        // One vertex supplies the colour of the whole quad, which holds only for quads of a single
        // colour.
        const render::Vertex& v = b.vertices[static_cast<size_t>(b.indices[i])];
        BareCall c;
        c.texture = tex;
        // Edges are rounded, not sizes, so quads that share an edge still meet. The list's y runs
        // upwards and SDL's downwards: a bottom-row image spanning y 0 to 70 becomes top 1850,
        // bottom 1920.
        const int left = static_cast<int>(std::round(x0)), right = static_cast<int>(std::round(x1));
        const int top = static_cast<int>(std::round(1920 - y1)),
                  bottom = static_cast<int>(std::round(1920 - y0));
        c.dst = {left, top, right - left, bottom - top};
        if (tex) {
          const int tw = b.texture->Width(), th = b.texture->Height();
          const int sx0 = static_cast<int>(std::round(u0 * tw)),
                    sx1 = static_cast<int>(std::round(u1 * tw));
          const int sy0 = static_cast<int>(std::round(v0 * th)),
                    sy1 = static_cast<int>(std::round(v1 * th));
          // A quad that samples a single point has no texture extent, and an empty source would
          // draw nothing, so at least one texel is kept.
          c.src = {sx0, sy0, std::max(1, sx1 - sx0), std::max(1, sy1 - sy0)};
        }
        c.r = Byte(v.color.r), c.g = Byte(v.color.g), c.b = Byte(v.color.b), c.a = Byte(v.color.a);
        calls.push_back(c);
      }
    }
  }
  void Draw() {
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    for (const BareCall& c : calls) {
      if (!c.texture) {
        SDL_SetRenderDrawColor(sdl, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(sdl, &c.dst);
      } else {
        // Tint and alpha are state of the texture, which many calls share, so they are set again
        // before each copy.
        SDL_SetTextureColorMod(c.texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(c.texture, c.a);
        SDL_RenderCopy(sdl, c.texture, &c.src, &c.dst);
      }
    }
    // Reading back also makes SDL carry out its queued commands, so the drawing itself falls
    // within the timed call.
    SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, picture.data(), 1080 * 4);
  }
};

void BM_BareSdlScreen(benchmark::State& state) {
  BusyScreen& s = Screen1080();
  render::DrawList list;
  Canvas::BuildDrawList(s.world, {1080, 1920}, list);
  BareScreen bare(SDL_PIXELFORMAT_RGBA32);
  bare.Take(list);
  // One untimed pass first, matching the warmed-up screen it is compared with.
  bare.Draw();
  for (auto _ : state) {
    bare.Draw();
    benchmark::DoNotOptimize(bare.picture.data());
  }
  state.counters["calls"] = static_cast<double>(bare.calls.size());
}

// One opaque full-screen picture, prebuilt, copied onto the screen.
void BM_BareFullScreenCopy(benchmark::State& state) {
  BusyScreen& s = Screen1080();
  BareScreen bare(SDL_PIXELFORMAT_ARGB8888);
  SDL_Texture* picture = bare.Upload(*s.renderer.Render(s.world), SDL_PIXELFORMAT_ARGB8888);
  // With blending off and the same format on both sides, this is a plain copy of pixels.
  SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
  for (auto _ : state) {
    SDL_RenderCopy(bare.sdl, picture, nullptr, nullptr);
    // SDL may only queue the copy; flushing makes it happen inside the timed loop without the cost
    // of a read-back.
    SDL_RenderFlush(bare.sdl);
  }
}
}  // namespace

BENCHMARK(BM_BuildDrawListUnchanged)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildDrawListAfterResize)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RasteriseDrawList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeadlessFrameUnchanged)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeadlessFrameOneLabelChanged)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSdlScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareFullScreenCopy)->Unit(benchmark::kMillisecond);
