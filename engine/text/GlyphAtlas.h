#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Texture.h"
#include "engine/text/Font.h"

namespace engine::text {

// A glyph's picture in an atlas page: white with coverage in alpha, so that a vertex colour
// tints it. `offset` places the picture's top-left relative to the pen position on the
// line's ascent line (x right, y down).
struct AtlasGlyph {
  const render::Texture* page = nullptr;  // nullptr: nothing to draw (a space)
  Rect uv;                                // normalised, (0,0) top-left
  Vec2 offset;
  Vec2 size;
};

// Rasterises each glyph once per font, pixel size, weight and outline into shared atlas
// textures (shelf packing in fixed-size pages). Pages are never freed while the process runs,
// so glyph quads held anywhere stay valid; Clear() starts new pages.
class GlyphAtlas {
 public:
  static GlyphAtlas& Instance();  // process-wide, like the fonts it draws

  const AtlasGlyph& Get(Font& font, char32_t cp, int px, bool bold, int outline);
  // Uploads (Apply) the pages changed since the last call.
  void Commit();
  void Clear();

  size_t GlyphCount() const { return _glyphs.size(); }
  size_t PageCount() const { return _pages.size(); }
  uint64_t RasterisedCount() const { return _rasterised; }

  static constexpr int kPageSize = 1024;
  static constexpr int kPadding = 1;

 private:
  struct Page {
    render::TexturePtr texture;
    int shelfY = 0, shelfHeight = 0, cursorX = 0;
    bool dirty = false;
  };
  struct Key {
    int font;
    char32_t cp;
    int px;
    bool bold;
    int outline;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  AtlasGlyph Rasterise(Font& font, char32_t cp, int px, bool bold, int outline);
  // Finds room for w x h pixels; returns the page index and the top-left.
  int Allocate(int w, int h, int& x, int& y);

  std::vector<Page> _pages;
  std::vector<render::TexturePtr> _retired;
  std::unordered_map<Key, AtlasGlyph, KeyHash> _glyphs;
  uint64_t _rasterised = 0;
};

}  // namespace engine::text
