#include "engine/render/SdlDrawListRenderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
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

SDL_Vertex SdlDrawListRenderer::ToSdl(const Vertex& v, float h) {
  return SDL_Vertex{
      SDL_FPoint{v.pos.x, h - v.pos.y},
      SDL_Color{ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)},
      SDL_FPoint{v.uv.x, v.uv.y}};
}

bool SdlDrawListRenderer::MatchRect(const render::DrawBatch& b, size_t first, RectDraw& out) {
  const int* idx = &b.indices[first];
  for (int k = 0; k < 6; ++k)
    if (idx[k] < 0 || static_cast<size_t>(idx[k]) >= b.vertices.size()) return false;
  int unique[4], n = 0;
  for (int k = 0; k < 6; ++k) {
    if (std::find(unique, unique + n, idx[k]) != unique + n) continue;
    if (n == 4) return false;
    unique[n++] = idx[k];
  }
  if (n != 4) return false;
  const Vertex& first0 = b.vertices[unique[0]];
  float x0 = first0.pos.x, x1 = x0, y0 = first0.pos.y, y1 = y0;
  for (int v : unique) {
    const Vertex& p = b.vertices[v];
    if (!(p.color == first0.color)) return false;
    x0 = std::min(x0, p.pos.x), x1 = std::max(x1, p.pos.x);
    y0 = std::min(y0, p.pos.y), y1 = std::max(y1, p.pos.y);
  }
  if (!(x1 > x0) || !(y1 > y0)) return false;
  // Corner ids: bit 0 right, bit 1 top.
  const Vertex* corner[4] = {};
  auto cornerOf = [&](int v) {
    const Vertex& p = b.vertices[v];
    return (p.pos.x == x1 ? 1 : 0) | (p.pos.y == y1 ? 2 : 0);
  };
  for (int v : unique) {
    const Vertex& p = b.vertices[v];
    if ((p.pos.x != x0 && p.pos.x != x1) || (p.pos.y != y0 && p.pos.y != y1)) return false;
    int c = cornerOf(v);
    if (corner[c]) return false;
    corner[c] = &p;
  }
  // uv must follow the axes: u by column, v by row.
  if (corner[0]->uv.x != corner[2]->uv.x || corner[1]->uv.x != corner[3]->uv.x) return false;
  if (corner[0]->uv.y != corner[1]->uv.y || corner[2]->uv.y != corner[3]->uv.y) return false;
  // The two triangles must be the halves of the rectangle: they share a diagonal.
  int shared[2], s = 0;
  for (int a = 0; a < 3; ++a)
    for (int c = 3; c < 6; ++c)
      if (idx[a] == idx[c] && s < 2 && (s == 0 || shared[0] != idx[a])) shared[s++] = idx[a];
  if (s != 2 || (cornerOf(shared[0]) ^ cornerOf(shared[1])) != 3) return false;
  out = RectDraw{
      x0,          y0, x1, y1, corner[0]->uv.x, corner[1]->uv.x, corner[0]->uv.y, corner[2]->uv.y,
      first0.color};
  return true;
}

void SdlDrawListRenderer::DrawRect(const RectDraw& d, SDL_Texture* tex, float h) {
  // SDL's software renderer truncates a rectangle's position and size separately, which leaves
  // one-pixel gaps between neighbours (the pieces of a sliced image): snap both edges instead.
  const float left = std::round(d.x0), right = std::round(d.x1);
  const float top = std::round(h - d.y1), bottom = std::round(h - d.y0);
  if (right <= left || bottom <= top) return;
  SDL_FRect dst{left, top, right - left, bottom - top};
  Uint8 r = ToByte(d.color.r), g = ToByte(d.color.g), b = ToByte(d.color.b), a = ToByte(d.color.a);
  if (!tex) {
    SDL_SetRenderDrawColor(_renderer, r, g, b, a);
    SDL_RenderFillRectF(_renderer, &dst);
    return;
  }
  int tw = 0, th = 0;
  SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
  auto texel = [](float f, int size) {
    return static_cast<int>(std::lround(f * static_cast<float>(size)));
  };
  int sx0 = texel(std::min(d.uLeft, d.uRight), tw), sx1 = texel(std::max(d.uLeft, d.uRight), tw);
  int sy0 = texel(std::min(d.vTop, d.vBottom), th), sy1 = texel(std::max(d.vTop, d.vBottom), th);
  if (sx1 <= sx0) sx1 = sx0 + 1;
  if (sy1 <= sy0) sy1 = sy0 + 1;
  SDL_Rect src{sx0, sy0, sx1 - sx0, sy1 - sy0};
  int flip =
      (d.uLeft > d.uRight ? SDL_FLIP_HORIZONTAL : 0) | (d.vTop > d.vBottom ? SDL_FLIP_VERTICAL : 0);
  SDL_SetTextureColorMod(tex, r, g, b);
  SDL_SetTextureAlphaMod(tex, a);
  SDL_RenderCopyExF(_renderer, tex, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
  SDL_SetTextureColorMod(tex, 255, 255, 255);
  SDL_SetTextureAlphaMod(tex, 255);
}

void SdlDrawListRenderer::FlushTriangles(SDL_Texture* tex) {
  if (_scratchIndices.empty()) return;
  if (SDL_RenderGeometry(_renderer, tex, _scratch.data(), static_cast<int>(_scratch.size()),
                         _scratchIndices.data(), static_cast<int>(_scratchIndices.size())) != 0) {
    Log::Warning(std::string("Renderer: draw failed: ") + SDL_GetError());
  }
  _scratch.clear();
  _scratchIndices.clear();
  _remap.clear();
}

void SdlDrawListRenderer::DrawOneBatch(const render::DrawBatch& b, SDL_Texture* tex, float h) {
  // SDL's software triangles sample textures off by up to a texel, and copies are faster, so
  // rectangles go as copies and fills; other triangles go through SDL_RenderGeometry in order.
  _scratch.clear();
  _scratchIndices.clear();
  _remap.clear();
  size_t n = b.indices.size() - b.indices.size() % 3;
  for (size_t i = 0; i < n;) {
    RectDraw rect;
    if (i + 6 <= n && MatchRect(b, i, rect)) {
      FlushTriangles(tex);  // keep the painter's order
      DrawRect(rect, tex, h);
      i += 6;
      continue;
    }
    for (size_t k = i; k < i + 3; ++k) {
      int v = b.indices[k];
      if (v < 0 || static_cast<size_t>(v) >= b.vertices.size()) continue;
      auto it = _remap.find(v);
      if (it == _remap.end()) {
        it = _remap.emplace(v, static_cast<int>(_scratch.size())).first;
        _scratch.push_back(ToSdl(b.vertices[v], h));
      }
      _scratchIndices.push_back(it->second);
    }
    i += 3;
  }
  FlushTriangles(tex);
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
    DrawOneBatch(b, tex, h);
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
