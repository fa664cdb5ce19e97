#include "engine/text/GlyphAtlas.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>

namespace engine::text {

GlyphAtlas& GlyphAtlas::Instance() {
  static GlyphAtlas atlas;
  return atlas;
}

size_t GlyphAtlas::KeyHash::operator()(const Key& k) const {
  uint64_t h = (uint64_t{k.cp} << 32) ^ (static_cast<uint64_t>(k.font) << 22) ^
               (static_cast<uint64_t>(k.px) << 12) ^ (static_cast<uint64_t>(k.outline) << 1) ^
               (k.bold ? 1 : 0);
  return std::hash<uint64_t>{}(h);
}

const AtlasGlyph& GlyphAtlas::Get(Font& font, char32_t cp, int px, bool bold, int outline) {
  Key key{font.Id(), cp, px, bold, outline};
  auto it = _glyphs.find(key);
  if (it != _glyphs.end()) return it->second;
  return _glyphs.emplace(key, Rasterise(font, cp, px, bold, outline)).first->second;
}

int GlyphAtlas::Allocate(int w, int h, int& x, int& y) {
  int pw = std::max(kPageSize, w + 2 * kPadding), ph = std::max(kPageSize, h + 2 * kPadding);
  if (!_pages.empty()) {
    Page& p = _pages.back();
    int size = p.texture->Width();
    if (w + 2 * kPadding <= size) {
      if (p.cursorX + w + kPadding > size) {  // next shelf
        p.shelfY += p.shelfHeight;
        p.shelfHeight = 0;
        p.cursorX = kPadding;
      }
      if (p.shelfY + h + 2 * kPadding <= p.texture->Height()) {
        x = p.cursorX;
        y = p.shelfY + kPadding;
        p.cursorX += w + kPadding;
        p.shelfHeight = std::max(p.shelfHeight, h + kPadding);
        return static_cast<int>(_pages.size()) - 1;
      }
    }
  }
  Page page;
  page.texture = std::make_shared<render::Texture>(pw, ph, Color{1, 1, 1, 0});
  page.texture->SetFilter(render::FilterMode::Bilinear);
  page.cursorX = kPadding + w + kPadding;
  page.shelfY = 0;
  page.shelfHeight = h + kPadding;
  x = kPadding;
  y = kPadding;
  _pages.push_back(std::move(page));
  return static_cast<int>(_pages.size()) - 1;
}

AtlasGlyph GlyphAtlas::Rasterise(Font& font, char32_t cp, int px, bool bold, int outline) {
  AtlasGlyph g;
  TTF_Font* f = font.Prepare(px, bold, outline);
  SDL_Surface* rendered = TTF_RenderGlyph32_Blended(f, cp, SDL_Color{255, 255, 255, 255});
  if (!rendered) return g;
  ++_rasterised;
  SDL_Surface* s = rendered->format->format == SDL_PIXELFORMAT_ARGB8888
                       ? rendered
                       : SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!s) {
    SDL_FreeSurface(rendered);
    return g;
  }
  SDL_LockSurface(s);
  auto alphaAt = [&](int x, int y) {
    const uint32_t* row =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    return static_cast<uint8_t>(row[x] >> 24);
  };
  // Keep only the inked box of the picture.
  int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      if (alphaAt(x, y)) {
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  if (x1 >= x0) {
    int w = x1 - x0 + 1, h = y1 - y0 + 1, ax = 0, ay = 0;
    Page& page = _pages[Allocate(w, h, ax, ay)];
    render::Texture& tex = *page.texture;
    auto& pixels = tex.Pixels();
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        pixels[(static_cast<size_t>(ay + y) * tex.Width() + ax + x) * 4 + 3] =
            alphaAt(x0 + x, y0 + y);
    page.dirty = true;
    float tw = static_cast<float>(tex.Width()), th = static_cast<float>(tex.Height());
    g.page = &tex;
    g.uv = Rect{ax / tw, ay / th, w / tw, h / th};
    // The outlined picture is grown by the outline on every side.
    g.offset = Vec2{static_cast<float>(x0 - outline), static_cast<float>(y0 - outline)};
    g.size = Vec2{static_cast<float>(w), static_cast<float>(h)};
  }
  SDL_UnlockSurface(s);
  if (s != rendered) SDL_FreeSurface(s);
  SDL_FreeSurface(rendered);
  return g;
}

void GlyphAtlas::Commit() {
  for (Page& p : _pages)
    if (p.dirty) {
      p.texture->Apply();
      p.dirty = false;
    }
}

void GlyphAtlas::Clear() {
  _glyphs.clear();
  // Layouts still held by labels point into the old pages: keep them alive.
  for (Page& p : _pages) _retired.push_back(std::move(p.texture));
  _pages.clear();
}

}  // namespace engine::text
