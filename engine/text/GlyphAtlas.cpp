/*
 * Serves glyph pictures from a cache, drawing a missing one with SDL_ttf and copying its inked
 * pixels into a texture page. Get asks Rasterise, which asks Allocate for room, which packs the
 * current page or takes one from FreshPage. One counter, _clock, orders page uses and layout
 * starts, and so decides which page may be emptied. A caller runs BeginLayout before its Get calls
 * and Commit before drawing, since new pixels reach the texture when Commit applies them.
 */
#include "engine/text/GlyphAtlas.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>

namespace engine::text {

GlyphAtlas& GlyphAtlas::Instance() {
  static GlyphAtlas atlas;
  return atlas;
}

// The shifted fields may overlap for large values, which merely makes two keys share a bucket, as
// Key's operator== compares the fields themselves.
size_t GlyphAtlas::KeyHash::operator()(const Key& k) const {
  uint64_t h = (uint64_t{k.cp} << 32) ^ (static_cast<uint64_t>(k.font) << 22) ^
               (static_cast<uint64_t>(k.px) << 12) ^ (static_cast<uint64_t>(k.outline) << 1) ^
               (k.bold ? 1 : 0);
  return std::hash<uint64_t>{}(h);
}

AtlasGlyph GlyphAtlas::Get(Font& font, char32_t cp, int px, bool bold, int outline) {
  Key key{font.Id(), cp, px, bold, outline};
  auto it = _glyphs.find(key);
  if (it == _glyphs.end()) {
    // Rasterise may empty a page and erase its keys from _glyphs, so the new entry is inserted
    // after it returns.
    Slot slot = Rasterise(key, font);
    // A glyph left out for want of room is tried again by the next layout.
    if (slot.leftOut) return {};
    it = _glyphs.emplace(key, slot).first;
    // A glyph without ink goes with the page being packed, so that such entries are bounded too.
    int owner = slot.page >= 0 ? slot.page : _current;
    if (owner >= 0) _pages[static_cast<size_t>(owner)].keys.push_back(key);
  }
  if (it->second.page >= 0) _pages[it->second.page].lastUse = ++_clock;
  return it->second.glyph;
}

void GlyphAtlas::Touch(const render::Texture* page) {
  for (Page& p : _pages)
    if (p.texture.get() == page) {
      p.lastUse = ++_clock;
      return;
    }
}

// Shelves fill from left to right, then stack downwards. On an empty page a 30x40 glyph lands at
// (1, 1) and moves cursorX to 32 and shelfHeight to 41; the next shelf then starts its glyphs at
// row 42, leaving a blank row so that bilinear filtering does not mix neighbours.
bool GlyphAtlas::Pack(Page& p, int w, int h, int& x, int& y) {
  const int size = p.texture->Width();
  if (w + 2 * kPadding > size) return false;
  if (p.cursorX + w + kPadding > size) {  // next shelf
    p.shelfY += p.shelfHeight;
    p.shelfHeight = 0;
    p.cursorX = kPadding;
  }
  if (p.shelfY + h + 2 * kPadding > p.texture->Height()) return false;
  x = p.cursorX;
  y = p.shelfY + kPadding;
  p.cursorX += w + kPadding;
  p.shelfHeight = std::max(p.shelfHeight, h + kPadding);
  return true;
}

void GlyphAtlas::Empty(Page& p) {
  for (const Key& k : p.keys) _glyphs.erase(k);
  p.keys.clear();
  auto& pixels = p.texture->Pixels();
  // Clearing alpha is enough: Rasterise writes nothing but alpha, so the colour bytes stay white.
  for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 0;
  p.shelfY = p.shelfHeight = 0;
  p.cursorX = kPadding;
  p.dirty = true;
  ++_epoch;
}

int GlyphAtlas::FreshPage() {
  if (_pages.size() < _pageBudget) {
    Page page;
    page.texture = std::make_shared<render::Texture>(kPageSize, kPageSize, Color{1, 1, 1, 0});
    page.texture->SetFilter(render::FilterMode::Bilinear);
    _pages.push_back(std::move(page));
    return static_cast<int>(_pages.size()) - 1;
  }
  int oldest = -1;
  // Pages used since BeginLayout carry a lastUse above _layoutStart and are passed over. With
  // _layoutStart at 10 and last uses of 4, 7 and 12, the page with 4 is emptied.
  for (size_t i = 0; i < _pages.size(); ++i)
    if (_pages[i].lastUse < _layoutStart &&
        (oldest < 0 || _pages[i].lastUse < _pages[static_cast<size_t>(oldest)].lastUse))
      oldest = static_cast<int>(i);
  if (oldest >= 0) Empty(_pages[static_cast<size_t>(oldest)]);
  return oldest;
}

int GlyphAtlas::Allocate(int w, int h, int& x, int& y) {
  if (w + 2 * kPadding > kPageSize || h + 2 * kPadding > kPageSize) return -1;
  if (_current >= 0 && Pack(_pages[static_cast<size_t>(_current)], w, h, x, y)) return _current;
  _current = FreshPage();
  if (_current < 0) return -1;
  Pack(_pages[static_cast<size_t>(_current)], w, h, x, y);
  return _current;
}

GlyphAtlas::Slot GlyphAtlas::Rasterise(const Key& key, Font& font) {
  Slot slot;
  AtlasGlyph& g = slot.glyph;
  const int outline = key.outline;
  TTF_Font* f = font.Prepare(key.px, key.bold, outline);
  SDL_Surface* rendered = TTF_RenderGlyph32_Blended(f, key.cp, SDL_Color{255, 255, 255, 255});
  // No picture leaves page at -1 and leftOut false, so Get caches the glyph as blank, like a
  // space.
  if (!rendered) return slot;
  ++_rasterised;
  SDL_Surface* s = rendered->format->format == SDL_PIXELFORMAT_ARGB8888
                       ? rendered
                       : SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!s) {
    SDL_FreeSurface(rendered);
    return slot;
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
  // Ink in columns 3 to 20 and rows 10 to 39 gives w 18 and h 30; with an outline of 2 the offset
  // below becomes (1, 8). Without ink x1 stays -1 and no room is requested.
  int w = x1 - x0 + 1, h = y1 - y0 + 1, ax = 0, ay = 0;
  slot.page = x1 >= x0 ? Allocate(w, h, ax, ay) : -1;
  if (x1 >= x0 && slot.page < 0) {
    slot.leftOut = true;
  } else if (x1 >= x0) {
    Page& page = _pages[static_cast<size_t>(slot.page)];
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
  return slot;
}

void GlyphAtlas::Commit() {
  for (Page& p : _pages)
    if (p.dirty) {
      p.texture->Apply();
      p.dirty = false;
    }
}

void GlyphAtlas::Clear() {
  for (Page& p : _pages) Empty(p);
  // Blank glyphs recorded on no page are not reached by Empty, so the map is cleared as well.
  _glyphs.clear();
  _current = -1;
}

}  // namespace engine::text
