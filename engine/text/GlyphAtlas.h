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
// textures (shelf packing in fixed-size pages). It keeps to a budget of pages: when they are
// full, the least recently used page is emptied and packed again. Page textures live as long
// as the atlas, so a glyph quad never points to freed memory, but the quads laid out before a
// page was emptied show other glyphs: Epoch() then changes, and layouts older than it are laid
// out again (labels and the layout cache do so).
class GlyphAtlas {
 public:
  static GlyphAtlas& Instance();  // process-wide, like the fonts it draws

  // A glyph that does not fit in the budget beside the current layout's comes back empty.
  AtlasGlyph Get(Font& font, char32_t cp, int px, bool bold, int outline);
  // Starts a layout: pages it uses are not emptied until the next one starts.
  void BeginLayout() { _layoutStart = ++_clock; }
  // Marks a page as used now, for a label that draws an older layout again.
  void Touch(const render::Texture* page);
  // Uploads (Apply) the pages changed since the last call.
  void Commit();
  // Drops every glyph; the pages stay, empty.
  void Clear();

  uint64_t Epoch() const { return _epoch; }
  size_t GlyphCount() const { return _glyphs.size(); }
  size_t PageCount() const { return _pages.size(); }
  uint64_t RasterisedCount() const { return _rasterised; }
  size_t PageBudget() const { return _pageBudget; }
  void SetPageBudget(size_t pages) { _pageBudget = pages > 0 ? pages : 1; }

  static constexpr int kPageSize = 1024;
  static constexpr int kPadding = 1;
  // 16 pages of 4 MB hold some ten thousand glyphs of a 36-pixel label.
  static constexpr size_t kDefaultPageBudget = 16;

 private:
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
  struct Page {
    render::TexturePtr texture;
    int shelfY = 0, shelfHeight = 0, cursorX = kPadding;
    bool dirty = false;
    uint64_t lastUse = 0;
    std::vector<Key> keys;  // the glyphs packed here
  };
  struct Slot {
    AtlasGlyph glyph;
    int page = -1;
    bool leftOut = false;  // inked, but no room within the budget
  };
  Slot Rasterise(const Key& key, Font& font);
  // Finds room for w x h pixels; returns the page index (-1: none within the budget) and
  // the top-left.
  int Allocate(int w, int h, int& x, int& y);
  // True when the page had room for w x h on its current or a new shelf.
  static bool Pack(Page& page, int w, int h, int& x, int& y);
  // A page to pack into next: a new one within the budget, or the least recently used one
  // emptied; -1 when every page serves the current layout.
  int FreshPage();
  void Empty(Page& page);

  std::vector<Page> _pages;
  int _current = -1;  // the page being packed
  std::unordered_map<Key, Slot, KeyHash> _glyphs;
  size_t _pageBudget = kDefaultPageBudget;
  uint64_t _clock = 0, _layoutStart = 0, _epoch = 0;
  uint64_t _rasterised = 0;
};

}  // namespace engine::text
