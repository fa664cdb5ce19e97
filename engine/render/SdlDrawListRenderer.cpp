/*
 * Draws lists of triangles through an SDL renderer, turning y-up positions into SDL's y-down
 * pixels. Draw and DrawRegion take each batch through BindClip, Upload and DrawOneBatch, which
 * sends upright rectangles as fills or copies and gathers other triangles in scratch arrays for
 * FlushTriangles. Opaque fills and read-back go straight to the surface's memory when Direct
 * allows it. The clip, blend modes and texture mods last set are remembered to match SDL's state,
 * so they must be changed through this class. EndFrame moves the frame counter by which cached
 * textures age.
 */
#include "engine/render/SdlDrawListRenderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/Log.h"
#include "engine/render/TriangleClip.h"

namespace engine::render {

static_assert(SdlDrawListRenderer::kNativeFormat == SDL_PIXELFORMAT_ARGB8888);

namespace {
// Beyond any target: pixel coordinates are clamped to it, which keeps the casts defined.
constexpr float kFar = 1e8f;

// Rounds to the nearest step, halves upward: 0.5 gives 127.5 and so 128.
Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); }

SDL_Rect ToSdlRect(const PixelBox& b) { return SDL_Rect{b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0}; }

}  // namespace

// The pixels a triangle may touch, with one spare pixel on each side, so callers can treat what
// lies outside as untouched. With h 100, y from 10.2 to 20.5 becomes rows 78..91: floor(79.5) - 1
// and ceil(89.8) + 1. Bounds that are not finite give a box larger than any target, so the
// triangle counts as touching everything.
PixelBox SdlDrawListRenderer::TriangleBox(const Vertex& a, const Vertex& b, const Vertex& c,
                                          float h) {
  const float x0 = std::min({a.pos.x, b.pos.x, c.pos.x}),
              x1 = std::max({a.pos.x, b.pos.x, c.pos.x});
  const float y0 = std::min({a.pos.y, b.pos.y, c.pos.y}),
              y1 = std::max({a.pos.y, b.pos.y, c.pos.y});
  auto lo = [](float v) { return static_cast<int>(std::clamp(std::floor(v), -kFar, kFar)) - 1; };
  auto hi = [](float v) { return static_cast<int>(std::clamp(std::ceil(v), -kFar, kFar)) + 1; };
  if (!std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1))
    return PixelBox{-100000000, -100000000, 100000000, 100000000};
  return PixelBox{lo(x0), lo(h - y1), hi(x1), hi(h - y0)};
}

SdlDrawListRenderer::SdlDrawListRenderer(SDL_Renderer* renderer, SDL_Surface* surface)
    : _renderer(renderer), _surface(renderer ? surface : nullptr) {
  SetDrawBlend(true);
}

// The box is kept in _clip as well as given to SDL, because direct fills bypass SDL's clip and
// must cut themselves to it.
void SdlDrawListRenderer::SetClip(const PixelBox* box) {
  _clipped = box != nullptr;
  if (box) {
    _clip = *box;
    const SDL_Rect r = ToSdlRect(*box);
    SDL_RenderSetClipRect(_renderer, &r);
  } else {
    SDL_RenderSetClipRect(_renderer, nullptr);
  }
}

// Gives the surface for direct access, or null when a target texture is bound or the format is not
// ARGB8888; callers then go through SDL. The flush keeps the order: a draw still queued would
// otherwise run after the direct write and cover it.
SDL_Surface* SdlDrawListRenderer::Direct() const {
  if (!_surface || SDL_GetRenderTarget(_renderer)) return nullptr;
  if (_surface->format->format != SDL_PIXELFORMAT_ARGB8888) return nullptr;
  SDL_RenderFlush(_renderer);  // what SDL has queued lands first
  return _surface;
}

// Replaces pixels without blending and knows nothing of the clip, so callers pass opaque colours
// or mean to overwrite, and cut the box first. The cut to the surface here keeps the stores inside
// its memory. Opaque red becomes the word 0xffff0000.
void SdlDrawListRenderer::FillDirect(SDL_Surface* s, PixelBox box, Color c) {
  box = box.Intersect(PixelBox{0, 0, s->w, s->h});
  if (box.Empty()) return;
  // Plain stores: SDL fills with stores that bypass the cache, and what is drawn next over a
  // fill then reads it back from memory.
  const uint32_t word = (uint32_t{ToByte(c.a)} << 24) | (uint32_t{ToByte(c.r)} << 16) |
                        (uint32_t{ToByte(c.g)} << 8) | ToByte(c.b);
  for (int y = box.y0; y < box.y1; ++y) {
    // Rows are found by pitch, which may be larger than four bytes times the width.
    uint32_t* row = reinterpret_cast<uint32_t*>(
        static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * static_cast<size_t>(s->pitch));
    std::fill(row + box.x0, row + box.x1, word);
  }
}

// Must run while the SDL renderer still exists, since SDL_DestroyRenderer frees the renderer's
// textures itself.
SdlDrawListRenderer::~SdlDrawListRenderer() {
  for (auto& [id, c] : _cache)
    if (c.texture) SDL_DestroyTexture(c.texture);
}

// Sets the mode for fills and untextured triangles; textures carry their own. The last mode is
// remembered to save calls.
void SdlDrawListRenderer::SetDrawBlend(bool blend) {
  const int mode = blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
  if (!_renderer || _drawBlend == mode) return;
  SDL_SetRenderDrawBlendMode(_renderer, static_cast<SDL_BlendMode>(mode));
  _drawBlend = mode;
}

// A bound target texture counts as the output before the window or surface does. Without a
// renderer the size is 0 x 0.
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
  SetClip(nullptr);
  if (SDL_Surface* direct = Direct()) {
    FillDirect(direct, PixelBox{0, 0, direct->w, direct->h}, c);
    return;
  }
  // With blending off the colour replaces the old pixels, alpha included, rather than mixing with
  // them.
  SetDrawBlend(false);
  SDL_SetRenderDrawColor(_renderer, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
  SDL_RenderClear(_renderer);
}

// Does for a region what Clear does for the whole target, so that a partial redraw starts from the
// same background as a full one.
void SdlDrawListRenderer::FillRegion(Color c, PixelBox region) {
  if (!_renderer || region.Empty()) return;
  // SDL cuts filled rectangles to the clip, so one left over from earlier drawing would shrink the
  // fill.
  SetClip(nullptr);
  if (SDL_Surface* direct = Direct()) {
    FillDirect(direct, region, c);
    return;
  }
  SetDrawBlend(false);
  SDL_SetRenderDrawColor(_renderer, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
  const SDL_Rect r = ToSdlRect(region);
  SDL_RenderFillRect(_renderer, &r);
}

// Swaps red and blue, which makes it its own inverse: Upload uses it on the way in and ReadPixels
// on the way out. The bytes 11 22 33 44 load as 0x44332211 and leave as 0x44112233. Returns
// whether every pixel has alpha 255; ANDing the words together keeps the top byte at ff only in
// that case.
bool SdlDrawListRenderer::ToNative(const uint8_t* rgba, int width, int height, uint8_t* out,
                                   int outPitch) {
  uint32_t alpha = 0xff000000u;
  for (int y = 0; y < height; ++y) {
    const uint8_t* in = rgba + static_cast<size_t>(y) * static_cast<size_t>(width) * 4;
    uint8_t* row = out + static_cast<size_t>(y) * static_cast<size_t>(outPitch);
    for (int x = 0; x < width; ++x) {
      uint32_t v;
      std::memcpy(&v, in + static_cast<size_t>(x) * 4, 4);  // little-endian: A B G R from the top
      const uint32_t w = (v & 0xff00ff00u) | ((v & 0xffu) << 16) | ((v >> 16) & 0xffu);
      alpha &= w;
      std::memcpy(row + static_cast<size_t>(x) * 4, &w, 4);
    }
  }
  return (alpha & 0xff000000u) == 0xff000000u;
}

// Finds or makes the SDL copy of a texture and brings its pixels and filter up to date. Returns
// null for an empty size, too few pixel bytes or a failed creation, and the callers then skip the
// batch.
SdlDrawListRenderer::Cached* SdlDrawListRenderer::Upload(const Texture& t) {
  if (t.Width() <= 0 || t.Height() <= 0) return nullptr;
  const size_t bytes = static_cast<size_t>(t.Width()) * static_cast<size_t>(t.Height()) * 4;
  if (t.Pixels().size() < bytes) return nullptr;
  Cached& c = _cache[t.Id()];
  c.lastUsed = _frame;
  // An SDL texture cannot change its size, so a resized one is made anew.
  if (c.texture && (c.width != t.Width() || c.height != t.Height())) {
    SDL_DestroyTexture(c.texture);
    c.texture = nullptr;
  }
  if (!c.texture) {
    c.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                  t.Width(), t.Height());
    if (!c.texture) {
      Log::Error(std::string("Renderer: cannot create texture: ") + SDL_GetError());
      _cache.erase(t.Id());
      return nullptr;
    }
    SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
    c.blend = SDL_BLENDMODE_BLEND;
    // White with full alpha is what SDL gives a new texture, so the remembered mod starts out
    // true.
    c.mod = 0xffffffffu;
    c.width = t.Width();
    c.height = t.Height();
    c.version = 0;
    c.filter = t.Filter();
    SDL_SetTextureScaleMode(
        c.texture, c.filter == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  }
  // Converts pixels only when the version has moved. A new entry starts at version 0, so a
  // texture's own version must differ from 0 for its first upload to happen.
  if (c.version != t.Version()) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(c.texture, nullptr, &pixels, &pitch) == 0) {
      c.opaque =
          ToNative(t.Pixels().data(), t.Width(), t.Height(), static_cast<uint8_t*>(pixels), pitch);
      SDL_UnlockTexture(c.texture);
    } else {
      // If the texture cannot be locked, the pixels are converted in a buffer of tightly packed
      // rows and handed over by copy.
      _staging.resize(bytes);
      c.opaque = ToNative(t.Pixels().data(), t.Width(), t.Height(), _staging.data(), t.Width() * 4);
      SDL_UpdateTexture(c.texture, nullptr, _staging.data(), t.Width() * 4);
    }
    c.version = t.Version();
    ++_uploads;
  }
  // The filter is a setting of the SDL texture, so a change of it needs no new upload.
  if (c.filter != t.Filter()) {
    c.filter = t.Filter();
    SDL_SetTextureScaleMode(
        c.texture, c.filter == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  }
  return &c;
}

SDL_Vertex SdlDrawListRenderer::ToSdl(const Vertex& v, float h) {
  return SDL_Vertex{
      SDL_FPoint{v.pos.x, h - v.pos.y},
      SDL_Color{ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)},
      SDL_FPoint{v.uv.x, v.uv.y}};
}

// Tells whether the six indices from `first` form an upright rectangle of one colour whose uv
// follow its axes, and if so describes it in `out`. The caller makes sure that six indices are
// left. On false nothing is written to `out`, and the caller goes on with a single triangle.
bool SdlDrawListRenderer::MatchRect(const DrawBatch& b, size_t first, RectDraw& out) {
  const int* idx = &b.indices[first];
  for (int k = 0; k < 6; ++k)
    if (idx[k] < 0 || static_cast<size_t>(idx[k]) >= b.vertices.size()) return false;
  // The usual quad (bottom-left, top-left, top-right, bottom-right as 0 1 2 and 0 2 3 or
  // 2 3 0), upright: the rectangle that the general test below finds, for far less work.
  const int q = idx[0];
  if (idx[1] == q + 1 && idx[2] == q + 2 &&
      ((idx[3] == q && idx[4] == q + 2 && idx[5] == q + 3) ||
       (idx[3] == q + 2 && idx[4] == q + 3 && idx[5] == q))) {
    const Vertex& bl = b.vertices[q];
    const Vertex& tl = b.vertices[q + 1];
    const Vertex& tr = b.vertices[q + 2];
    const Vertex& br = b.vertices[q + 3];
    if (bl.pos.x == tl.pos.x && tr.pos.x == br.pos.x && bl.pos.y == br.pos.y &&
        tl.pos.y == tr.pos.y && bl.pos.x < tr.pos.x && bl.pos.y < tr.pos.y &&
        bl.color == tl.color && bl.color == tr.color && bl.color == br.color &&
        bl.uv.x == tl.uv.x && br.uv.x == tr.uv.x && bl.uv.y == br.uv.y && tl.uv.y == tr.uv.y) {
      out = RectDraw{bl.pos.x, bl.pos.y, tr.pos.x, tr.pos.y, bl.uv.x,
                     br.uv.x,  bl.uv.y,  tl.uv.y,  bl.color};
      return true;
    }
  }
  // Corners are told apart by index, not position: two triangles with six vertices of their own
  // are refused here and drawn as triangles.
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
  // Written as negated comparisons so that NaN bounds are refused along with flat rectangles.
  if (!(x1 > x0) || !(y1 > y0)) return false;
  // Corner ids: bit 0 right, bit 1 top.
  const Vertex* corner[4] = {};
  auto cornerOf = [&](int v) {
    const Vertex& p = b.vertices[v];
    return (p.pos.x == x1 ? 1 : 0) | (p.pos.y == y1 ? 2 : 0);
  };
  // Each vertex must sit on a corner that no other has taken. Four vertices that pass therefore
  // fill all four places, and the pointers read below are not null.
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
  // Opposite corners differ in both bits: 0 and 3, or 1 and 2, give 3. Triangles that share a side
  // give 1 or 2; they would overlap or leave a part bare.
  if (s != 2 || (cornerOf(shared[0]) ^ cornerOf(shared[1])) != 3) return false;
  out = RectDraw{
      x0,          y0, x1, y1, corner[0]->uv.x, corner[1]->uv.x, corner[0]->uv.y, corner[2]->uv.y,
      first0.color};
  return true;
}

// Turns a rectangle into whole target pixels and whole source texels. Two neighbours that meet at
// x 10.4 both round that edge to 10, so they neither overlap nor part. DrawOneBatch and
// GrowOverUncuttable both use this plan, so they agree on which pixels a rectangle covers.
SdlDrawListRenderer::RectPlan SdlDrawListRenderer::PlanRect(const RectDraw& d, const Texture* tex,
                                                            float h) {
  // SDL's software renderer truncates a rectangle's position and size separately, which leaves
  // one-pixel gaps between neighbours (the pieces of a sliced image): snap both edges instead.
  RectPlan p;
  auto snap = [](float v) { return static_cast<int>(std::clamp(std::round(v), -kFar, kFar)); };
  p.dst = PixelBox{snap(d.x0), snap(h - d.y1), snap(d.x1), snap(h - d.y0)};
  if (!tex) return p;
  const int tw = tex->Width(), th = tex->Height();
  auto texel = [](float f, int size) {
    return static_cast<int>(std::clamp(std::round(f * static_cast<float>(size)), -kFar, kFar));
  };
  // On a texture 64 texels wide, u from 0.25 to 0.5 gives texels 16..32.
  p.sx0 = texel(std::min(d.uLeft, d.uRight), tw), p.sx1 = texel(std::max(d.uLeft, d.uRight), tw);
  p.sy0 = texel(std::min(d.vTop, d.vBottom), th), p.sy1 = texel(std::max(d.vTop, d.vBottom), th);
  // Keeps at least one texel, so a rectangle whose uv are all one point still has a colour to
  // copy.
  if (p.sx1 <= p.sx0) p.sx1 = p.sx0 + 1;
  if (p.sy1 <= p.sy0) p.sy1 = p.sy0 + 1;
  // The source box is stored in rising order, which loses the direction of the uv; the flip flags
  // bring it back.
  p.flip =
      (d.uLeft > d.uRight ? SDL_FLIP_HORIZONTAL : 0) | (d.vTop > d.vBottom ? SDL_FLIP_VERTICAL : 0);
  return p;
}

void SdlDrawListRenderer::DrawRect(const RectDraw& d, const RectPlan& plan, Cached* tex) {
  // A rectangle can round away to nothing: 3.1..3.4 becomes 3..3.
  if (plan.dst.Empty()) return;
  const SDL_FRect dst{static_cast<float>(plan.dst.x0), static_cast<float>(plan.dst.y0),
                      static_cast<float>(plan.dst.x1 - plan.dst.x0),
                      static_cast<float>(plan.dst.y1 - plan.dst.y0)};
  Uint8 r = ToByte(d.color.r), g = ToByte(d.color.g), b = ToByte(d.color.b), a = ToByte(d.color.a);
  if (!tex) {
    if (a == 255) {
      if (SDL_Surface* direct = Direct()) {
        FillDirect(direct, _clipped ? plan.dst.Intersect(_clip) : plan.dst, d.color);
        return;
      }
    }
    SetDrawBlend(a != 255);
    SDL_SetRenderDrawColor(_renderer, r, g, b, a);
    SDL_RenderFillRectF(_renderer, &dst);
    return;
  }
  // The mods and the blend mode are taken with each queued copy: set them only when they change.
  const uint32_t mod = (uint32_t{r} << 24) | (uint32_t{g} << 16) | (uint32_t{b} << 8) | a;
  if (mod != tex->mod) {
    SDL_SetTextureColorMod(tex->texture, r, g, b);
    SDL_SetTextureAlphaMod(tex->texture, a);
    tex->mod = mod;
  }
  // Skipping the blend is possible only if neither the texels nor the colour let anything through;
  // a single texel with alpha 254 is enough to keep it on.
  const int blend = tex->opaque && a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  if (blend != tex->blend) {
    SDL_SetTextureBlendMode(tex->texture, static_cast<SDL_BlendMode>(blend));
    tex->blend = blend;
  }
  const SDL_Rect src{plan.sx0, plan.sy0, plan.sx1 - plan.sx0, plan.sy1 - plan.sy0};
  SDL_RenderCopyExF(_renderer, tex->texture, &src, &dst, 0, nullptr,
                    static_cast<SDL_RendererFlip>(plan.flip));
}

// Sends the gathered triangles to SDL as one call and empties the scratch arrays. _remap is
// emptied with them, because it holds positions in _scratch.
void SdlDrawListRenderer::FlushTriangles(SDL_Texture* tex) {
  if (_scratchIndices.empty()) return;
  int w = 0, h = 0;
  OutputSize(w, h);
  // A margin round the target keeps the cut edges themselves out of sight.
  constexpr float kMargin = 16;
  // The rectangle is given by size, so the margin counts twice: a target 100 wide is cut at -16
  // and, with a width of 132, at 116.
  ClipTriangles(_scratch, _scratchIndices,
                SDL_FRect{-kMargin, -kMargin, static_cast<float>(w) + 2 * kMargin,
                          static_cast<float>(h) + 2 * kMargin});
  if (!tex) SetDrawBlend(true);
  // Without indices SDL would take the vertices themselves as triangles.
  if (!_scratchIndices.empty() &&
      SDL_RenderGeometry(_renderer, tex, _scratch.data(), static_cast<int>(_scratch.size()),
                         _scratchIndices.data(), static_cast<int>(_scratchIndices.size())) != 0) {
    Log::Warning(std::string("Renderer: draw failed: ") + SDL_GetError());
  }
  _scratch.clear();
  _scratchIndices.clear();
  _remap.clear();
}

// Walks the batch in order, trying a rectangle of two triangles at each place and falling back to
// one triangle, so a rectangle can start after any triangle. With a region, primitives that miss
// it are skipped; those that reach it keep the plan they have in a full draw, and the clip does
// the cutting.
void SdlDrawListRenderer::DrawOneBatch(const DrawBatch& b, Cached* tex, float h,
                                       const PixelBox* region) {
  // SDL's software triangles sample textures off by up to a texel, and copies are faster, so
  // rectangles go as copies and fills; other triangles go through SDL_RenderGeometry in order.
  SDL_Texture* sdlTex = tex ? tex->texture : nullptr;
  _scratch.clear();
  _scratchIndices.clear();
  _remap.clear();
  // One or two indices left over at the end make no triangle and are ignored.
  size_t n = b.indices.size() - b.indices.size() % 3;
  for (size_t i = 0; i < n;) {
    RectDraw rect;
    if (i + 6 <= n && MatchRect(b, i, rect)) {
      // The tests below compare in pixel rows, where h - y0 is the lower edge of the rectangle and
      // h - y1 the upper one.
      i += 6;
      // Snapping moves no edge by more than half a pixel: most rectangles are out at once.
      if (region && (rect.x1 < static_cast<float>(region->x0) - 1 ||
                     rect.x0 > static_cast<float>(region->x1) + 1 ||
                     h - rect.y0 < static_cast<float>(region->y0) - 1 ||
                     h - rect.y1 > static_cast<float>(region->y1) + 1))
        continue;
      const RectPlan plan = PlanRect(rect, b.texture, h);
      if (region && !plan.dst.Overlaps(*region)) continue;
      FlushTriangles(sdlTex);  // keep the painter's order
      DrawRect(rect, plan, tex);
      continue;
    }
    bool valid = true;
    for (size_t k = i; k < i + 3; ++k) {
      int v = b.indices[k];
      if (v < 0 || static_cast<size_t>(v) >= b.vertices.size()) valid = false;
    }
    if (region && valid &&
        !TriangleBox(b.vertices[b.indices[i]], b.vertices[b.indices[i + 1]],
                     b.vertices[b.indices[i + 2]], h)
             .Overlaps(*region)) {
      i += 3;
      continue;
    }
    // An opaque rectangle copied earlier may have left the texture without blending, while a
    // triangle's corners can each have their own alpha.
    if (tex && tex->blend != SDL_BLENDMODE_BLEND) {  // triangles always blend
      FlushTriangles(sdlTex);
      SDL_SetTextureBlendMode(sdlTex, SDL_BLENDMODE_BLEND);
      tex->blend = SDL_BLENDMODE_BLEND;
    }
    for (size_t k = i; k < i + 3; ++k) {
      int v = b.indices[k];
      if (v < 0 || static_cast<size_t>(v) >= b.vertices.size()) continue;
      auto it = _remap.find(v);
      // A vertex shared by several triangles is converted once between two flushes and then found
      // again by its batch index.
      if (it == _remap.end()) {
        it = _remap.emplace(v, static_cast<int>(_scratch.size())).first;
        _scratch.push_back(ToSdl(b.vertices[v], h));
      }
      _scratchIndices.push_back(it->second);
    }
    i += 3;
  }
  FlushTriangles(sdlTex);
}

bool SdlDrawListRenderer::ClipBox(const DrawBatch& b, float h, PixelBox& out) {
  auto cut = [](float v) { return static_cast<int>(std::clamp(v, -kFar, kFar)); };
  out = PixelBox{cut(std::floor(b.clip.xMin())), cut(std::floor(h - b.clip.yMax())),
                 cut(std::ceil(b.clip.xMax())), cut(std::ceil(h - b.clip.yMin()))};
  return !out.Empty();
}

// Sets SDL's clip to the batch's clip cut by the region, whichever of them exist. When `visible`
// comes back false the old clip is still set, so the caller must not draw the batch.
void SdlDrawListRenderer::BindClip(const DrawBatch& b, float h, const PixelBox* region,
                                   bool& visible) {
  visible = true;
  PixelBox box;
  if (b.clipped) {
    if (!ClipBox(b, h, box)) {
      visible = false;  // empty clip: nothing of the batch shows
      return;
    }
    if (region) box = box.Intersect(*region);
  } else if (region) {
    box = *region;
  } else {
    SetClip(nullptr);
    return;
  }
  if (box.Empty()) {
    visible = false;
    return;
  }
  SetClip(&box);
}

// Draws the batches in list order over what the target holds; `targetHeight` is needed to turn y
// over. Upload comes after the clip test, so hidden batches cost no conversion.
void SdlDrawListRenderer::Draw(const DrawList& list, int targetHeight) {
  if (!_renderer) return;
  const float h = static_cast<float>(targetHeight);
  for (const DrawBatch& b : list.Batches()) {
    if (b.vertices.empty() || b.indices.empty()) continue;
    bool visible = false;
    BindClip(b, h, nullptr, visible);
    if (!visible) continue;
    Cached* tex = b.texture ? Upload(*b.texture) : nullptr;
    // A null texture means a plain fill further down, so a batch whose texture failed is left out
    // rather than drawn as solid colour.
    if (b.texture && !tex) continue;
    DrawOneBatch(b, tex, h, nullptr);
  }
  SetClip(nullptr);
}

// Draws again whatever touches the region, unchanged primitives included. The region must have
// been filled with the background first, or translucent primitives would blend over their own
// earlier pixels, and widened with GrowOverUncuttable so that the clip cuts nothing it may not.
void SdlDrawListRenderer::DrawRegion(const DrawList& list, int targetHeight, PixelBox region) {
  if (!_renderer || region.Empty()) return;
  const float h = static_cast<float>(targetHeight);
  for (const DrawBatch& b : list.Batches()) {
    if (b.vertices.empty() || b.indices.empty()) continue;
    bool visible = false;
    BindClip(b, h, &region, visible);
    if (!visible) continue;
    Cached* tex = b.texture ? Upload(*b.texture) : nullptr;
    if (b.texture && !tex) continue;
    DrawOneBatch(b, tex, h, &region);
  }
  SetClip(nullptr);
}

// Widens the region over each primitive that it would cut and that cannot be cut, and returns
// whether it grew. This is a single pass: growth from a later primitive can reach an earlier one,
// so the caller repeats it until it returns false.
bool SdlDrawListRenderer::GrowOverUncuttable(const DrawList& list, int targetHeight,
                                             PixelBox bounds, PixelBox& region) const {
  const float h = static_cast<float>(targetHeight);
  bool grown = false;
  for (const DrawBatch& b : list.Batches()) {
    if (b.vertices.empty() || b.indices.empty()) continue;
    PixelBox clip = bounds;
    if (b.clipped && !ClipBox(b, h, clip)) continue;
    clip = clip.Intersect(bounds);
    const size_t n = b.indices.size() - b.indices.size() % 3;
    for (size_t i = 0; i < n;) {
      RectDraw rect;
      PixelBox box;
      bool cuttable = false;
      if (i + 6 <= n && MatchRect(b, i, rect)) {
        i += 6;
        if (rect.x1 < static_cast<float>(region.x0) - 1 ||
            rect.x0 > static_cast<float>(region.x1) + 1 ||
            h - rect.y0 < static_cast<float>(region.y0) - 1 ||
            h - rect.y1 > static_cast<float>(region.y1) + 1)
          continue;
        // Fills and copies at one texel per pixel cut exactly; a scaled copy is sampled anew
        // from the cut rectangle, so it must be drawn whole.
        const RectPlan plan = PlanRect(rect, b.texture, h);
        box = plan.dst;
        // A flipped or scaled copy must be whole, and so must a triangle, for which this stays
        // false.
        cuttable = !b.texture || (!plan.Scaled() && plan.flip == 0);
      } else {
        bool valid = true;
        for (size_t k = i; k < i + 3; ++k)
          if (b.indices[k] < 0 || static_cast<size_t>(b.indices[k]) >= b.vertices.size())
            valid = false;
        if (valid)
          box = TriangleBox(b.vertices[b.indices[i]], b.vertices[b.indices[i + 1]],
                            b.vertices[b.indices[i + 2]], h);
        i += 3;
      }
      // Only the part that shows counts, so a large picture behind a small clip widens the region
      // no further than the clip.
      box = box.Intersect(clip);
      if (cuttable || !box.Overlaps(region) || region.Contains(box)) continue;
      // A region of x 10..20 that cuts a scaled picture at 15..40 becomes 10..40.
      region = region.Union(box);
      grown = true;
    }
  }
  return grown;
}

bool SdlDrawListRenderer::ReadPixels(Texture& into) {
  int w = 0, h = 0;
  OutputSize(w, h);
  if (!_renderer || w != into.Width() || h != into.Height()) return false;
  return ReadPixels(into, PixelBox{0, 0, w, h});
}

// Copies a region of the target into the same place in `into` and leaves its other pixels alone.
// The texture must have the target's size; otherwise nothing is read and the result is false. A
// region that lies off the target counts as success.
bool SdlDrawListRenderer::ReadPixels(Texture& into, PixelBox region) {
  int w = 0, h = 0;
  OutputSize(w, h);
  if (!_renderer || w != into.Width() || h != into.Height()) return false;
  region = region.Intersect(PixelBox{0, 0, w, h});
  if (region.Empty()) return true;
  // Points at the region's first pixel. Rows in the texture are w * 4 bytes apart, so the region's
  // rows land in their columns without a copy in between.
  uint8_t* at = into.Pixels().data() + (static_cast<size_t>(region.y0) * static_cast<size_t>(w) +
                                        static_cast<size_t>(region.x0)) *
                                           4;
  if (SDL_Surface* direct = Direct()) {
    // ARGB8888 to RGBA bytes swaps red and blue, as the way in does.
    for (int y = region.y0; y < region.y1; ++y) {
      const uint8_t* row = static_cast<const uint8_t*>(direct->pixels) +
                           static_cast<size_t>(y) * static_cast<size_t>(direct->pitch) +
                           static_cast<size_t>(region.x0) * 4;
      ToNative(row, region.x1 - region.x0, 1,
               at + static_cast<size_t>(y - region.y0) * static_cast<size_t>(w) * 4, w * 4);
    }
    into.Apply();
    return true;
  }
  const SDL_Rect r = ToSdlRect(region);
  // RGBA32 stands for the byte order R, G, B, A on any machine, which is the layout the direct
  // path writes too.
  if (SDL_RenderReadPixels(_renderer, &r, SDL_PIXELFORMAT_RGBA32, at, w * 4) != 0) {
    Log::Warning(std::string("Renderer: cannot read pixels: ") + SDL_GetError());
    return false;
  }
  into.Apply();
  return true;
}

// Marks a list's cached textures as used without drawing them, so that they do not age out while
// their pixels stay on screen. Textures not in the cache are not added.
void SdlDrawListRenderer::KeepTextures(const DrawList& list) {
  const Texture* last = nullptr;
  for (const DrawBatch& b : list.Batches()) {
    // Neighbouring batches often share a texture; remembering the last one saves the repeated
    // lookup.
    if (!b.texture || b.texture == last) continue;
    last = b.texture;
    auto it = _cache.find(b.texture->Id());
    if (it != _cache.end()) it->second.lastUsed = _frame;
  }
}

// Advances the frame count and frees textures that have gone unused for more than kKeepFrames
// frames. One that is drawn again later is created and uploaded anew.
void SdlDrawListRenderer::EndFrame() {
  ++_frame;
  for (auto it = _cache.begin(); it != _cache.end();) {
    if (_frame - it->second.lastUsed > kKeepFrames) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      // erase returns the next entry, so the loop moves on by itself only when nothing was erased.
      it = _cache.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine::render
