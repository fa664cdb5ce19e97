#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/PixelBox.h"
#include "engine/render/Texture.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine::render {

// Draws DrawLists with one SDL_Renderer (a window's or a software one). Engine textures are
// uploaded once as SDL textures in the renderer's own pixel format (ARGB8888), keyed by
// Texture::Id, and uploaded again when their Version changes; textures not drawn for a while
// are released. Opaque fills and copies of opaque textures are drawn without blending.
class SdlDrawListRenderer {
 public:
  // The pixel format of every texture and render target: SDL's fast paths are written for it.
  static constexpr uint32_t kNativeFormat = 0x16362004u;  // SDL_PIXELFORMAT_ARGB8888

  // `surface`: the software renderer's own surface (headless), filled and read straight when
  // no render target is bound; nullptr for a window.
  explicit SdlDrawListRenderer(SDL_Renderer* renderer, SDL_Surface* surface = nullptr);
  ~SdlDrawListRenderer();
  SdlDrawListRenderer(const SdlDrawListRenderer&) = delete;
  SdlDrawListRenderer& operator=(const SdlDrawListRenderer&) = delete;

  SDL_Renderer* Renderer() const { return _renderer; }
  // Size in pixels of what is drawn into now (the bound render target, else the output).
  void OutputSize(int& w, int& h) const;
  void Clear(Color c);
  // Paints `region` in `c`, replacing what is there (a clear of part of the target).
  void FillRegion(Color c, PixelBox region);
  // Draws every batch in order; `targetHeight` flips our bottom-left origin to SDL's top-left.
  void Draw(const DrawList& list, int targetHeight);
  // Draws only what falls inside `region`, cut at its edges: the same pixels there as Draw.
  void DrawRegion(const DrawList& list, int targetHeight, PixelBox region);
  // Grows `region` over every primitive that it cuts and that would not draw the same pixels
  // when cut (scaled or flipped copies, triangles), as far as `bounds`; true when it grew.
  bool GrowOverUncuttable(const DrawList& list, int targetHeight, PixelBox bounds,
                          PixelBox& region) const;
  // Reads the current target into an RGBA picture of its size (top row first).
  bool ReadPixels(Texture& into);
  // Reads only `region` of the target into the same place of the picture.
  bool ReadPixels(Texture& into, PixelBox region);
  // Keeps the textures of `list` as used this frame though nothing of it was drawn.
  void KeepTextures(const DrawList& list);
  // Marks the end of a frame: textures unused for `kKeepFrames` frames are released.
  void EndFrame();
  size_t CachedTextureCount() const { return _cache.size(); }
  uint64_t UploadCount() const { return _uploads; }

  // RGBA bytes (top row first) into ARGB8888 words; true when every pixel is opaque.
  static bool ToNative(const uint8_t* rgba, int width, int height, uint8_t* out, int outPitch);

  // A triangle's pixels with a pixel to spare on every side: what SDL may touch for it.
  static PixelBox TriangleBox(const Vertex& a, const Vertex& b, const Vertex& c, float h);
  // The batch's clip in pixels; false when it shows nothing.
  static bool ClipBox(const DrawBatch& b, float h, PixelBox& out);

  static constexpr uint64_t kKeepFrames = 300;

 private:
  struct Cached {
    SDL_Texture* texture = nullptr;
    uint64_t version = 0;
    int width = 0, height = 0;
    FilterMode filter = FilterMode::Bilinear;
    uint64_t lastUsed = 0;
    bool opaque = false;
    int blend = -1;              // the SDL blend mode set on it last
    uint32_t mod = 0xffffffffu;  // the colour and alpha mods set last, RGBA
  };
  struct RectDraw {
    float x0, y0, x1, y1;
    float uLeft, uRight, vBottom, vTop;
    Color color;
  };
  // Where a rectangle lands and what of its texture it shows.
  struct RectPlan {
    PixelBox dst;
    int sx0 = 0, sy0 = 0, sx1 = 0, sy1 = 0;
    int flip = 0;
    bool Scaled() const { return sx1 - sx0 != dst.x1 - dst.x0 || sy1 - sy0 != dst.y1 - dst.y0; }
  };
  Cached* Upload(const Texture& t);
  void DrawOneBatch(const DrawBatch& b, Cached* tex, float h, const PixelBox* region);
  // Whether indices [first, first + 6) draw an axis-aligned, evenly coloured rectangle.
  static bool MatchRect(const DrawBatch& b, size_t first, RectDraw& out);
  static RectPlan PlanRect(const RectDraw& d, const Texture* tex, float h);
  void DrawRect(const RectDraw& d, const RectPlan& plan, Cached* tex);
  void FlushTriangles(SDL_Texture* tex);
  void SetDrawBlend(bool blend);
  // The surface to fill or read straight, when it is what is drawn into now.
  SDL_Surface* Direct() const;
  // An opaque fill of `box` (already clipped) on the direct surface.
  static void FillDirect(SDL_Surface* s, PixelBox box, Color c);
  static SDL_Vertex ToSdl(const Vertex& v, float h);
  void SetClip(const PixelBox* box);
  void BindClip(const DrawBatch& b, float h, const PixelBox* region, bool& visible);

  SDL_Renderer* _renderer;
  SDL_Surface* _surface;
  PixelBox _clip;  // the clip bound now; the whole target when none
  bool _clipped = false;
  std::unordered_map<uint64_t, Cached> _cache;
  std::vector<SDL_Vertex> _scratch;
  std::vector<int> _scratchIndices;
  std::unordered_map<int, int> _remap;
  std::vector<uint8_t> _staging;
  uint64_t _frame = 0;
  uint64_t _uploads = 0;
  int _drawBlend = -1;
};

}  // namespace engine::render
