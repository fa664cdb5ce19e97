#pragma once
#include <vector>

#include "engine/text/Font.h"
#include "engine/text/RichText.h"

namespace engine::text {

// A character measured with its face and pixel size.
struct ShapedChar {
  StyledChar ch;
  Font* font = nullptr;  // nullptr when no font could be opened at all (metrics are estimated)
  int px = 0;
  float advance =
      0;  // pen advance, character spacing and kerning with the previous character included
};

// One line: characters [begin, end) of the shaped text ('\n' excluded).
struct TextLine {
  int begin = 0, end = 0;
  float width = 0;  // trailing spaces excluded
  float ascent = 0, descent = 0, height = 0;
  bool hardBreak = false;  // ended by '\n' or by the end of the text
};

// Measures each character at `baseSize`: glyphs missing from `font` come from `fallback`.
std::vector<ShapedChar> ShapeText(const std::vector<StyledChar>& chars, Font* font, Font* fallback,
                                  float baseSize, float characterSpacing);
// Breaks shaped text into lines no wider than maxWidth (<= 0: only at '\n'), with Japanese
// line breaking; a word longer than a line is broken where it overflows.
std::vector<TextLine> BreakLines(const std::vector<ShapedChar>& text, float maxWidth, Font* font,
                                 float baseSize);
// Width of characters [begin, end), trailing spaces excluded.
float MeasureWidth(const std::vector<ShapedChar>& text, int begin, int end);
// Line metrics of a face at a size (estimated when there is no face).
Font::LineMetrics LineMetricsOf(Font* font, int px);
float TotalHeight(const std::vector<TextLine>& lines, size_t count, float lineSpacing);
int PixelSize(float size);

}  // namespace engine::text
