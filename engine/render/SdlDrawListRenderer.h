#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine::render {

// Draws DrawLists with one SDL_Renderer (a window's or a software one). Engine textures are
// uploaded once as SDL textures, keyed by Texture::Id, and uploaded again when their Version
// changes; textures not drawn for a while are released.
class SdlDrawListRenderer {
 public:
  explicit SdlDrawListRenderer(SDL_Renderer* renderer);
  ~SdlDrawListRenderer();
  SdlDrawListRenderer(const SdlDrawListRenderer&) = delete;
  SdlDrawListRenderer& operator=(const SdlDrawListRenderer&) = delete;

  SDL_Renderer* Renderer() const { return _renderer; }
  // Size in pixels of what is drawn into now (the bound render target, else the output).
  void OutputSize(int& w, int& h) const;
  void Clear(Color c);
  // Draws every batch in order; `targetHeight` flips our bottom-left origin to SDL's top-left.
  void Draw(const DrawList& list, int targetHeight);
  // Reads the current target into an RGBA picture of its size (top row first).
  bool ReadPixels(Texture& into);
  // Marks the end of a frame: textures unused for `kKeepFrames` frames are released.
  void EndFrame();
  size_t CachedTextureCount() const { return _cache.size(); }
  uint64_t UploadCount() const { return _uploads; }

  static constexpr uint64_t kKeepFrames = 300;

 private:
  struct Cached {
    SDL_Texture* texture = nullptr;
    uint64_t version = 0;
    int width = 0, height = 0;
    FilterMode filter = FilterMode::Bilinear;
    uint64_t lastUsed = 0;
  };
  struct RectDraw {
    float x0, y0, x1, y1;
    float uLeft, uRight, vBottom, vTop;
    Color color;
  };
  SDL_Texture* Upload(const Texture& t);
  void DrawOneBatch(const render::DrawBatch& b, SDL_Texture* tex, float h);
  // Whether indices [first, first + 6) draw an axis-aligned, evenly coloured rectangle.
  static bool MatchRect(const render::DrawBatch& b, size_t first, RectDraw& out);
  void DrawRect(const RectDraw& d, SDL_Texture* tex, float h);
  void FlushTriangles(SDL_Texture* tex);
  static SDL_Vertex ToSdl(const Vertex& v, float h);

  SDL_Renderer* _renderer;
  std::unordered_map<uint64_t, Cached> _cache;
  std::vector<SDL_Vertex> _scratch;
  std::vector<int> _scratchIndices;
  std::unordered_map<int, int> _remap;
  uint64_t _frame = 0;
  uint64_t _uploads = 0;
};

}  // namespace engine::render
