#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Texture.h"

namespace engine::text {

enum class HAlign { Left, Center, Right, Justified };
enum class VAlign { Top, Middle, Bottom };
enum class Overflow { Overflow, Truncate, Ellipsis };

// Outline and shadow of a text style (the font material presets of the games).
struct TextStyle {
  float outlineWidth = 0;  // pixels at the label's font size
  Color outlineColor = Color::Black();
  bool shadow = false;
  Vec2 shadowOffset{2, -2};  // pixels, y up
  Color shadowColor{0, 0, 0, 0.5f};
};

struct TextSettings {
  std::string font =
      "NotoSansJP-Regular SDF";  // a font asset name, mapped to a file by the font registry
  float fontSize = 36;
  Color color = Color::White();
  bool bold = false;
  HAlign hAlign = HAlign::Left;
  VAlign vAlign = VAlign::Top;
  float lineSpacing = 0;       // extra pixels between lines
  float characterSpacing = 0;  // extra pixels between characters
  bool wrap = true;            // word wrap with Japanese line breaking
  Overflow overflow = Overflow::Overflow;
  bool richText = true;   // <color>, <size>, <b>, <alpha=#xx>
  bool autoSize = false;  // shrink between minSize and maxSize (fontSize is the max) to fit
  float minSize = 10;
  float maxSize = 72;
  int maxVisibleCharacters = -1;  // typed-out text: only the first N characters are drawn
  Vec2 extents{0, 0};             // the rect's width and height in pixels; 0 means unbounded
  TextStyle style;
};

// One glyph (or decoration) to draw: a rectangle in pixels relative to the rect's TOP-LEFT corner
// with y DOWN, and its uv rectangle in the glyph atlas (normalised, (0,0) top-left).
struct GlyphQuad {
  Rect rect;
  Rect uv;
  const render::Texture* atlas = nullptr;
  Color color;
};

struct TextLayoutResult {
  std::vector<GlyphQuad> quads;  // painter's order: shadow, outline, fill
  Vec2 preferredSize;  // unwrapped width; height of the whole text wrapped at extents.x (pixels)
  Vec2 renderedSize;   // size of the laid-out text within extents
  float fontSizeUsed = 0;
  int characterCount = 0;  // code points of visible text (markup excluded)
  int lineCount = 0;
  bool truncated = false;     // text cut by Truncate or Ellipsis
  std::string displayedText;  // the text actually shown, markup excluded (with "…" if cut)
  // The glyph atlas's epoch when the quads were made, and their pages: once the atlas has
  // emptied a page the quads may show other glyphs, and the text is laid out again.
  uint64_t atlasEpoch = 0;
  std::vector<const render::Texture*> atlasPages;
};

// Shapes and lays out text with SDL_ttf and a glyph cache. Unchanged input is not shaped again.
TextLayoutResult Layout(std::string_view text, const TextSettings& settings);
// Preferred size only (for layout fitters).
Vec2 PreferredSize(std::string_view text, const TextSettings& settings);

}  // namespace engine::text
