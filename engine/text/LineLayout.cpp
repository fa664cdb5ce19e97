/*
 * Turns styled characters into measured ones and then into lines. ShapeText picks a face, a pixel
 * size and an advance per character and keeps one output entry per input character, so the indices
 * in TextLine apply to both lists. BreakLines adds up those advances, cuts where CanBreakBetween
 * permits, and has FinishLine work out the width and metrics of the finished line. Without a font
 * the same steps run on estimated metrics.
 */
#include "engine/text/LineLayout.h"

#include <cmath>

#include "engine/text/LineBreaking.h"

namespace engine::text {

namespace {
constexpr int kTabSpaces = 4;

float EstimatedAdvance(char32_t cp, int px) {
  return IsCjk(cp) ? static_cast<float>(px) : px * 0.55f;
}

// These take no width. U+200B is also whitespace to IsWhitespace, so a line can still break after
// it.
bool IsControl(char32_t cp) { return cp == U'\n' || cp == U'\r' || cp == 0x200B || cp == 0xFEFF; }
}  // namespace

int PixelSize(float size) {
  return std::clamp(static_cast<int>(std::lround(size)), Font::kMinPixels, Font::kMaxPixels);
}

Font::LineMetrics LineMetricsOf(Font* font, int px) {
  if (font) return font->Line(px);
  Font::LineMetrics m;
  // At 50 pixels this gives an ascent of 44, a descent of 12 and a line skip of 56.
  m.ascent = static_cast<int>(std::lround(px * 0.88f));
  m.descent = static_cast<int>(std::lround(px * 0.24f));
  m.lineSkip = m.ascent + m.descent;
  return m;
}

std::vector<ShapedChar> ShapeText(const std::vector<StyledChar>& chars, Font* font, Font* fallback,
                                  float baseSize, float characterSpacing) {
  std::vector<ShapedChar> out;
  out.reserve(chars.size());
  const ShapedChar* prev = nullptr;
  for (const StyledChar& c : chars) {
    ShapedChar s;
    s.ch = c;
    s.px = PixelSize(c.Size(baseSize));
    s.font = font;
    if (IsControl(c.cp)) {
      s.advance = 0;
    } else if (!font) {
      s.advance = EstimatedAdvance(c.cp, s.px) + characterSpacing;
    } else {
      char32_t measured = c.cp == U'\t' ? U' ' : c.cp;
      Font::GlyphMetrics g = font->Glyph(measured, s.px, c.bold);
      if (!g.provided && fallback && fallback != font) {
        Font::GlyphMetrics fb = fallback->Glyph(measured, s.px, c.bold);
        if (fb.provided) {
          s.font = fallback;
          g = fb;
        }
      }
      s.advance =
          static_cast<float>(g.advance) * (c.cp == U'\t' ? kTabSpaces : 1) + characterSpacing;
      // Kerning applies between neighbours of the same face and size, and is added to the
      // right-hand character's advance.
      if (prev && prev->font == s.font && prev->px == s.px && !IsControl(prev->ch.cp))
        s.advance += static_cast<float>(s.font->Kerning(prev->ch.cp, c.cp, s.px));
    }
    out.push_back(s);
    prev = &out.back();
  }
  return out;
}

float MeasureWidth(const std::vector<ShapedChar>& text, int begin, int end) {
  while (end > begin && IsWhitespace(text[end - 1].ch.cp)) --end;
  float w = 0;
  for (int i = begin; i < end; ++i) w += text[i].advance;
  return w;
}

float TotalHeight(const std::vector<TextLine>& lines, size_t count, float lineSpacing) {
  float h = 0;
  // Spacing goes between lines: three lines of height 20 with a spacing of 5 make 70.
  for (size_t i = 0; i < count && i < lines.size(); ++i)
    h += lines[i].height + (i > 0 ? lineSpacing : 0);
  return h;
}

namespace {
void FinishLine(TextLine& line, const std::vector<ShapedChar>& text, Font* font, float baseSize) {
  line.width = MeasureWidth(text, line.begin, line.end);
  Font::LineMetrics base = LineMetricsOf(font, PixelSize(baseSize));
  bool any = false;
  for (int i = line.begin; i < line.end; ++i) {
    Font::LineMetrics m = LineMetricsOf(text[i].font, text[i].px);
    // The first character sets the values instead of being compared with the base size, so a line
    // entirely in small text is lower than a base line. An empty line takes the base metrics
    // further down and keeps its height.
    if (!any) {
      line.ascent = static_cast<float>(m.ascent), line.descent = static_cast<float>(m.descent);
      line.height = static_cast<float>(m.lineSkip);
      any = true;
    } else {
      line.ascent = std::max(line.ascent, static_cast<float>(m.ascent));
      line.descent = std::max(line.descent, static_cast<float>(m.descent));
      line.height = std::max(line.height, static_cast<float>(m.lineSkip));
    }
  }
  if (!any) {
    line.ascent = static_cast<float>(base.ascent), line.descent = static_cast<float>(base.descent);
    line.height = static_cast<float>(base.lineSkip);
  }
  line.height = std::max(line.height, line.ascent + line.descent);
}
}  // namespace

std::vector<TextLine> BreakLines(const std::vector<ShapedChar>& text, float maxWidth, Font* font,
                                 float baseSize) {
  std::vector<TextLine> lines;
  const int n = static_cast<int>(text.size());
  const bool wrap = maxWidth > 0;
  const float limit = maxWidth + 0.01f;  // rounding of advances must not break a line that fits
  int start = 0;
  auto push = [&](int begin, int end, bool hard) {
    TextLine line;
    line.begin = begin;
    line.end = end;
    line.hardBreak = hard;
    FinishLine(line, text, font, baseSize);
    lines.push_back(line);
  };
  float width = 0;  // of [start, i]
  int i = 0;
  while (i < n) {
    char32_t cp = text[i].ch.cp;
    if (cp == U'\n') {
      push(start, i, true);
      start = ++i;
      width = 0;
      continue;
    }
    width += text[i].advance;
    // Spaces hang past the edge; a character alone on its line stays there.
    if (!wrap || IsWhitespace(cp) || i == start || width <= limit) {
      ++i;
      continue;
    }
    int breakAt = -1;
    // Searching back from the overflowing character finds the last permitted break; b stays above
    // start, so the line pushed is not empty and the loop advances.
    for (int b = i; b > start; --b)
      if (CanBreakBetween(text[b - 1].ch.cp, text[b].ch.cp)) {
        breakAt = b;
        break;
      }
    if (breakAt < 0) {
      // A word longer than the line: break where it overflows, moving a character down with
      // the closing marks that follow it; when the line has no room for that, the marks hang
      // past the edge instead of starting the next line.
      breakAt = i;
      while (breakAt - 1 > start && IsNoLineStart(text[breakAt].ch.cp)) --breakAt;
      // For an unbreakable "abc)" overflowing at the mark, the cut moves from 3 to 2, giving "ab"
      // and "c)". For "a)" it stops at 1, still on the mark, so the mark stays on this line.
      if (IsNoLineStart(text[breakAt].ch.cp)) {
        breakAt = i;
        while (breakAt < n && IsNoLineStart(text[breakAt].ch.cp)) ++breakAt;
        if (breakAt >= n) break;
      }
    }
    push(start, breakAt, false);
    start = breakAt;
    while (start < n && IsWhitespace(text[start].ch.cp)) ++start;
    i = start;
    width = 0;
  }
  // The rest becomes the last line, so empty text gives one empty line, and text ending in a
  // newline gives an empty line after it.
  push(start, n, true);
  return lines;
}

}  // namespace engine::text
