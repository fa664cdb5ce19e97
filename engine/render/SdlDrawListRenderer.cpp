#include "engine/render/SdlDrawListRenderer.h"

#include <SDL2/SDL.h>

#include <cmath>
#include <string>

#include "engine/Log.h"

namespace engine::render {

namespace {
Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); }
}  // namespace

SdlDrawListRenderer::SdlDrawListRenderer(SDL_Renderer* renderer) : _renderer(renderer) {
  if (_renderer) SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

SdlDrawListRenderer::~SdlDrawListRenderer() {
  for (auto& [id, c] : _cache)
    if (c.texture) SDL_DestroyTexture(c.texture);
}

void SdlDrawListRenderer::OutputSize(int& w, int& h) const {
  w = h = 0;
  if (!_renderer) return;
  if (SDL_Texture* target = SDL_GetRenderTarget(_renderer)) {
    SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
  } else {
    SDL_GetRendererOutputSize(_renderer, &w, &h);
  }
}

void SdlDrawListRenderer::Clear(Color c) {
  if (!_renderer) return;
  SDL_RenderSetClipRect(_renderer, nullptr);
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(_renderer, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
  SDL_RenderClear(_renderer);
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

SDL_Texture* SdlDrawListRenderer::Upload(const Texture& t) {
  if (t.Width() <= 0 || t.Height() <= 0) return nullptr;
  Cached& c = _cache[t.Id()];
  c.lastUsed = _frame;
  if (c.texture && (c.width != t.Width() || c.height != t.Height())) {
    SDL_DestroyTexture(c.texture);
    c.texture = nullptr;
  }
  if (!c.texture) {
    c.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                  t.Width(), t.Height());
    if (!c.texture) {
      Log::Error(std::string("Renderer: cannot create texture: ") + SDL_GetError());
      _cache.erase(t.Id());
      return nullptr;
    }
    SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
    c.width = t.Width();
    c.height = t.Height();
    c.version = 0;
    c.filter = t.Filter();
    SDL_SetTextureScaleMode(
        c.texture, c.filter == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  }
  if (c.version != t.Version()) {
    SDL_UpdateTexture(c.texture, nullptr, t.Pixels().data(), t.Width() * 4);
    c.version = t.Version();
    ++_uploads;
  }
  if (c.filter != t.Filter()) {
    c.filter = t.Filter();
    SDL_SetTextureScaleMode(
        c.texture, c.filter == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  }
  return c.texture;
}

void SdlDrawListRenderer::Draw(const DrawList& list, int targetHeight) {
  if (!_renderer) return;
  const float h = static_cast<float>(targetHeight);
  for (const DrawBatch& b : list.Batches()) {
    if (b.vertices.empty() || b.indices.empty()) continue;
    if (b.clipped) {
      int x0 = static_cast<int>(std::floor(b.clip.xMin())),
          x1 = static_cast<int>(std::ceil(b.clip.xMax()));
      int y0 = static_cast<int>(std::floor(h - b.clip.yMax())),
          y1 = static_cast<int>(std::ceil(h - b.clip.yMin()));
      if (x1 <= x0 || y1 <= y0) continue;  // empty clip: nothing of the batch shows
      SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
      SDL_RenderSetClipRect(_renderer, &r);
    } else {
      SDL_RenderSetClipRect(_renderer, nullptr);
    }
    SDL_Texture* tex = b.texture ? Upload(*b.texture) : nullptr;
    if (b.texture && !tex) continue;
    _scratch.resize(b.vertices.size());
    for (size_t i = 0; i < b.vertices.size(); ++i) {
      const Vertex& v = b.vertices[i];
      _scratch[i] = SDL_Vertex{
          SDL_FPoint{v.pos.x, h - v.pos.y},
          SDL_Color{ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)},
          SDL_FPoint{v.uv.x, v.uv.y}};
    }
    if (SDL_RenderGeometry(_renderer, tex, _scratch.data(), static_cast<int>(_scratch.size()),
                           b.indices.data(), static_cast<int>(b.indices.size())) != 0) {
      Log::Warning(std::string("Renderer: draw failed: ") + SDL_GetError());
    }
  }
  SDL_RenderSetClipRect(_renderer, nullptr);
}

bool SdlDrawListRenderer::ReadPixels(Texture& into) {
  int w = 0, h = 0;
  OutputSize(w, h);
  if (!_renderer || w != into.Width() || h != into.Height()) return false;
  if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, into.Pixels().data(),
                           w * 4) != 0) {
    Log::Warning(std::string("Renderer: cannot read pixels: ") + SDL_GetError());
    return false;
  }
  into.Apply();
  return true;
}

void SdlDrawListRenderer::EndFrame() {
  ++_frame;
  for (auto it = _cache.begin(); it != _cache.end();) {
    if (_frame - it->second.lastUsed > kKeepFrames) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = _cache.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine::render
