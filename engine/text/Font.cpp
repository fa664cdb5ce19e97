/*
 * Measures glyphs, lines and kerning pairs of one SDL_ttf face and remembers the answers. The face
 * holds a single current size, style and outline, shared by measuring and rendering, so a cache
 * miss goes through Prepare before asking SDL_ttf. A later call may switch that state, so the
 * handle Prepare returns has to be used before the next request to the same Font.
 */
#include "engine/text/Font.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>

namespace engine::text {

namespace {
int g_nextFontId = 1;
// Bit 0 is the weight, the size sits above it and the code point fills the upper half; a size of
// at most 512 cannot reach bit 32.
uint64_t GlyphKey(char32_t cp, int px, bool bold) {
  return (uint64_t{cp} << 32) | (static_cast<uint64_t>(px) << 1) | (bold ? 1 : 0);
}
}  // namespace

Font::Font(TTF_Font* font, std::string path, int faceIndex, std::string family)
    : _font(font),
      _path(std::move(path)),
      _family(std::move(family)),
      _faceIndex(faceIndex),
      _id(g_nextFontId++) {}

Font::~Font() {
  if (_font) TTF_CloseFont(_font);
}

TTF_Font* Font::Prepare(int px, bool bold, int outline) {
  px = std::clamp(px, kMinPixels, kMaxPixels);
  if (px != _px) {
    TTF_SetFontSize(_font, px);
    _px = px;
  }
  int style = bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL;
  if (style != _style) {
    TTF_SetFontStyle(_font, style);
    _style = style;
  }
  if (outline != _outline) {
    TTF_SetFontOutline(_font, outline);
    _outline = outline;
  }
  return _font;
}

Font::LineMetrics Font::Line(int px) {
  px = std::clamp(px, kMinPixels, kMaxPixels);
  auto it = _lines.find(px);
  if (it != _lines.end()) return it->second;
  TTF_Font* f = Prepare(px, false, 0);
  LineMetrics m{TTF_FontAscent(f), -TTF_FontDescent(f), TTF_FontLineSkip(f)};
  m.lineSkip = std::max(m.lineSkip, m.ascent + m.descent);
  return _lines.emplace(px, m).first->second;
}

Font::GlyphMetrics Font::Glyph(char32_t cp, int px, bool bold) {
  px = std::clamp(px, kMinPixels, kMaxPixels);
  uint64_t key = GlyphKey(cp, px, bold);
  auto it = _glyphs.find(key);
  if (it != _glyphs.end()) return it->second;
  TTF_Font* f = Prepare(px, bold, 0);
  GlyphMetrics g;
  g.provided = TTF_GlyphIsProvided32(f, cp) != 0;
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &advance) == 0) g.advance = advance;
  return _glyphs.emplace(key, g).first->second;
}

int Font::Kerning(char32_t left, char32_t right, int px) {
  px = std::clamp(px, kMinPixels, kMaxPixels);
  // Sizes need 10 bits and a Unicode code point 21, so the three fields occupy bits 0-9, 10-30 and
  // 43-63 without overlap.
  uint64_t key = (uint64_t{left} << 43) ^ (uint64_t{right} << 10) ^ static_cast<uint64_t>(px);
  auto it = _kerning.find(key);
  if (it != _kerning.end()) return it->second;
  int k = TTF_GetFontKerningSizeGlyphs32(Prepare(px, false, 0), left, right);
  return _kerning.emplace(key, k).first->second;
}

}  // namespace engine::text
