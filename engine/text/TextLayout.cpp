/*
 * Turns a string and its settings into positioned glyph quads plus measurements, reusing an
 * earlier result when the cache holds one. Text is decoded, its markup read, then shaped and
 * broken into lines at a fixed or searched base size. The overflow mode next decides which
 * character ranges stay, and those ranges give both the displayed text and the quads. Character
 * indices refer to the one shaped array throughout. Atlas glyphs are requested between BeginLayout
 * and Commit on the process-wide atlas, and the result records the atlas epoch so that the cache
 * can reject it later.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/text/FontRegistry.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/LineBreaking.h"
#include "engine/text/LineLayout.h"
#include "engine/text/RichText.h"
#include "engine/text/TextLayoutCache.h"
#include "engine/text/Utf8.h"

namespace engine::text {

namespace {
constexpr char32_t kEllipsis = U'…';
// Fits, LongestFit and the overflow checks in Compute share this value, so they agree on what
// fits: a rect 100 wide takes a line of 100.5 but not one of 100.6.
constexpr float kFitTolerance =
    0.5f;  // pixels a line may exceed the rect and still count as fitting

// One layout attempt at a base size. The lines hold index ranges into chars, so the two vectors
// must stay together.
struct Pass {
  float base = 0;
  std::vector<ShapedChar> chars;
  std::vector<TextLine> lines;
};

Pass LayOut(const std::vector<StyledChar>& styled, Font* font, Font* fallback, float base,
            const TextSettings& s) {
  Pass p;
  p.base = base;
  p.chars = ShapeText(styled, font, fallback, base, s.characterSpacing);
  // A width of 0 turns wrapping off, which serves both for wrap being off and for an unbounded
  // rect.
  p.lines = BreakLines(p.chars, s.wrap ? s.extents.x : 0, font, base);
  return p;
}

// An extent of 0 is unbounded and skips its check. Line widths are tested even with wrapping on,
// because a single line may still be wider than the rect.
bool Fits(const Pass& p, const TextSettings& s) {
  if (s.extents.y > 0 &&
      TotalHeight(p.lines, p.lines.size(), s.lineSpacing) > s.extents.y + kFitTolerance)
    return false;
  if (s.extents.x > 0)
    for (const TextLine& l : p.lines)
      if (l.width > s.extents.x + kFitTolerance) return false;
  return true;
}

// The largest whole pixel size between the bounds at which the text fits (the smallest when
// none does).
Pass AutoSize(const std::vector<StyledChar>& styled, Font* font, Font* fallback,
              const TextSettings& s) {
  // Rounding goes inwards so that the whole sizes stay within the settings: 10.5 to 20.7 searches
  // 11 to 20. If the bounds cross, the lower one wins.
  int lo = std::max(Font::kMinPixels, static_cast<int>(std::ceil(s.minSize)));
  int hi = std::min(Font::kMaxPixels, static_cast<int>(std::floor(s.maxSize)));
  if (hi < lo) hi = lo;
  // The largest size is tried first, so text that already fits costs a single layout.
  Pass best = LayOut(styled, font, fallback, static_cast<float>(hi), s);
  if (Fits(best, s)) return best;
  Pass smallest = LayOut(styled, font, fallback, static_cast<float>(lo), s);
  if (!Fits(smallest, s) || hi == lo) return smallest;
  best = std::move(smallest);
  // Binary search in which good is known to fit, bad is known not to, and best holds the layout
  // made at good. From 10 and 72 the first try is 41; if it fits, the next is 56. It relies on
  // text that fits at one size also fitting at smaller ones.
  int good = lo, bad = hi;
  while (bad - good > 1) {
    int mid = good + (bad - good) / 2;
    Pass p = LayOut(styled, font, fallback, static_cast<float>(mid), s);
    if (Fits(p, s)) {
      good = mid;
      best = std::move(p);
    } else {
      bad = mid;
    }
  }
  return best;
}

struct Ellipsis {
  Font* font = nullptr;
  int px = 0;
  Color color;
  bool bold = false;
  float advance = 0;
};

// Copies the style of the given character so that the ellipsis matches the text it follows, and
// measures it before the cut because LongestFit must reserve its advance.
Ellipsis EllipsisLike(const ShapedChar& last, Font* fallback) {
  Ellipsis e;
  e.font = last.font;
  e.px = last.px;
  e.color = last.ch.color;
  e.bold = last.ch.bold;
  if (e.font) {
    Font::GlyphMetrics g = e.font->Glyph(kEllipsis, e.px, e.bold);
    // The fallback is used only if it really has the glyph; otherwise the text's own font stays,
    // with whatever metrics it reported.
    if (!g.provided && fallback && fallback->Glyph(kEllipsis, e.px, e.bold).provided) {
      e.font = fallback;
      g = fallback->Glyph(kEllipsis, e.px, e.bold);
    }
    e.advance = static_cast<float>(g.advance);
  } else {
    // Without a font the room of one square character is still reserved, though Emitter::Glyph
    // draws nothing.
    e.advance = static_cast<float>(e.px);
  }
  return e;
}

// A visible line after the overflow mode: characters [begin, end) and maybe an ellipsis.
struct ShownLine {
  int begin = 0, end = 0;
  float width = 0;
  bool ellipsis = false;
  const TextLine* line = nullptr;
};

// Longest prefix of [begin, end) whose width, trailing spaces excluded, plus `extra` fits.
int LongestFit(const std::vector<ShapedChar>& chars, int begin, int end, float room, float extra) {
  // A space adds to w but does not move best, so a cut never ends in spaces. With advances 10, 5
  // (a space) and 10 and a room of 20, the third character reaches 25 and the result is begin + 1.
  // If nothing fits, begin comes back and the range is empty.
  float w = 0;
  int best = begin;
  for (int i = begin; i < end; ++i) {
    w += chars[i].advance;
    if (IsWhitespace(chars[i].ch.cp)) continue;
    if (w + extra > room + kFitTolerance) break;
    best = i + 1;
  }
  return best;
}

// Collects quads in three separate layers for the whole text. Joined as shadows, outlines, fills,
// they keep one glyph's decoration from covering its neighbour's fill.
struct Emitter {
  const TextSettings& s;
  std::vector<GlyphQuad> shadows, outlines, fills;

  void Glyph(Font* font, char32_t cp, int px, bool bold, Color color, float penX,
             float ascentLineY) {
    if (!font || IsWhitespace(cp) || cp == U'\n' || cp == U'\r' || cp < 0x20) return;
    GlyphAtlas& atlas = GlyphAtlas::Instance();
    const AtlasGlyph fill = atlas.Get(*font, cp, px, bold, 0);
    if (!fill.page) return;
    int outline = 0;
    if (s.style.outlineWidth > 0) {
      // The outline width is given at the label's font size, so it scales with the glyph: width 4
      // at font size 36 becomes 2 for an 18 pixel glyph. The minimum of 1 keeps a thin outline
      // from rounding away.
      float scale = s.fontSize > 0 ? static_cast<float>(px) / s.fontSize : 1.0f;
      outline = std::max(1, static_cast<int>(std::lround(s.style.outlineWidth * scale)));
    }
    AtlasGlyph outlinedGlyph;
    if (outline > 0) outlinedGlyph = atlas.Get(*font, cp, px, bold, outline);
    const AtlasGlyph* outlined = outline > 0 ? &outlinedGlyph : nullptr;
    auto quad = [&](const AtlasGlyph& g, Vec2 shift, Color c) {
      return GlyphQuad{
          Rect{penX + g.offset.x + shift.x, ascentLineY + g.offset.y + shift.y, g.size.x, g.size.y},
          g.uv, g.page, c};
    };
    if (s.style.shadow) {
      // The shadow takes the outlined shape when there is one, so it is as broad as the glyph it
      // lies under.
      const AtlasGlyph& g = outlined && outlined->page ? *outlined : fill;
      Color c = s.style.shadowColor;
      // Shadow and outline alpha are multiplied by the glyph's own, so they fade together with the
      // text.
      c.a *= color.a;
      // Shadow offsets have y up while quads have y down, hence the sign change: an offset of (2,
      // -2) lands 2 right and 2 down.
      shadows.push_back(quad(g, Vec2{s.style.shadowOffset.x, -s.style.shadowOffset.y}, c));
    }
    if (outlined && outlined->page) {
      Color c = s.style.outlineColor;
      c.a *= color.a;
      outlines.push_back(quad(*outlined, {}, c));
    }
    fills.push_back(quad(fill, {}, color));
  }
};

TextLayoutResult Compute(std::string_view text, const TextSettings& s) {
  TextLayoutResult r;
  GlyphAtlas& atlas = GlyphAtlas::Instance();
  atlas.BeginLayout();
  FontRegistry& fonts = FontRegistry::Instance();
  Font* font = fonts.Get(s.font);
  Font* fallback = fonts.Default();
  std::vector<StyledChar> styled = ParseRichText(DecodeUtf8(text), s.richText, s.color, s.bold);
  r.characterCount = static_cast<int>(styled.size());

  Pass pass = s.autoSize ? AutoSize(styled, font, fallback, s)
                         : LayOut(styled, font, fallback, s.fontSize, s);
  r.fontSizeUsed = pass.base;
  const auto& chars = pass.chars;
  const auto& lines = pass.lines;

  // Preferred size: the widest unwrapped line, and the height as wrapped at the rect's width.
  float unwrappedWidth = 0;
  // Lines wrapped at the rect would hide the natural width, so the same shaped characters are
  // broken again without a limit. Nothing is shaped twice.
  if (s.wrap && s.extents.x > 0) {
    for (const TextLine& l : BreakLines(chars, 0, font, pass.base))
      unwrappedWidth = std::max(unwrappedWidth, l.width);
  } else {
    for (const TextLine& l : lines) unwrappedWidth = std::max(unwrappedWidth, l.width);
  }
  r.preferredSize = Vec2{unwrappedWidth, TotalHeight(lines, lines.size(), s.lineSpacing)};

  // Lines that the overflow mode keeps.
  size_t visibleLines = lines.size();
  if (s.overflow != Overflow::Overflow && s.extents.y > 0) {
    // The first line stays even when it is taller than the rect. If two lines total 80 pixels and
    // three total 120, a height of 100 keeps two.
    visibleLines = 1;
    while (visibleLines < lines.size() &&
           TotalHeight(lines, visibleLines + 1, s.lineSpacing) <= s.extents.y + kFitTolerance)
      ++visibleLines;
  }
  std::vector<ShownLine> shown;
  int cutAt = static_cast<int>(chars.size());  // characters from here on are not shown
  Ellipsis ellipsis;
  for (size_t li = 0; li < visibleLines; ++li) {
    const TextLine& l = lines[li];
    ShownLine sl{l.begin, l.end, l.width, false, &l};
    bool wide = s.extents.x > 0 && l.width > s.extents.x + kFitTolerance;
    bool lastWithMore = li + 1 == visibleLines && visibleLines < lines.size();
    // The last kept line gets an ellipsis even if it fits, because hidden lines follow it. An
    // empty line is left alone, as it has no character to take the style from.
    if (s.overflow == Overflow::Ellipsis && (wide || lastWithMore) && l.end > l.begin) {
      ellipsis = EllipsisLike(chars[l.end - 1], fallback);
      float room = s.extents.x > 0 ? s.extents.x : std::numeric_limits<float>::max();
      sl.end = LongestFit(chars, l.begin, l.end, room, ellipsis.advance);
      sl.width = MeasureWidth(chars, l.begin, sl.end) + ellipsis.advance;
      sl.ellipsis = true;
      shown.push_back(sl);
      cutAt = sl.end;
      r.truncated = true;
      break;  // the text ends at its first cut
    }
    if (s.overflow == Overflow::Truncate && wide) {
      sl.end = LongestFit(chars, l.begin, l.end, s.extents.x, 0);
      sl.width = MeasureWidth(chars, l.begin, sl.end);
      r.truncated = true;
    }
    shown.push_back(sl);
  }
  if (visibleLines < lines.size()) {
    r.truncated = true;
    // Only when no ellipsis has set the cut does it fall at the first hidden line.
    if (cutAt == static_cast<int>(chars.size())) cutAt = lines[visibleLines].begin;
  }

  // Text actually shown, markup excluded.
  for (size_t k = 0; k < shown.size(); ++k) {
    int nextBegin = k + 1 < shown.size() ? shown[k + 1].begin : cutAt;
    // A line kept whole also contributes the characters between its end and the next line's start,
    // which are not drawn: lines [0,2) and [3,5) append character 2 as well. A shortened line
    // stops at its own end.
    int textEnd = shown[k].end == shown[k].line->end && !shown[k].ellipsis
                      ? std::min(nextBegin, cutAt)
                      : shown[k].end;
    for (int i = shown[k].begin; i < textEnd; ++i) AppendUtf8(r.displayedText, chars[i].ch.cp);
    if (shown[k].ellipsis) AppendUtf8(r.displayedText, kEllipsis);
  }

  // Place the lines in the rect.
  float boxW = s.extents.x;
  // With no width given, the widest shown line acts as the box, so centre and right alignment
  // still work between lines.
  if (boxW <= 0)
    for (const ShownLine& sl : shown) boxW = std::max(boxW, sl.width);
  float textH = 0;
  for (size_t k = 0; k < shown.size(); ++k)
    textH += shown[k].line->height + (k > 0 ? s.lineSpacing : 0);
  float boxH = s.extents.y > 0 ? s.extents.y : textH;
  // Text taller than the box gives a negative start: with a box of 100 and text of 140, Middle
  // starts at -20 and Bottom at -40.
  float y = s.vAlign == VAlign::Top      ? 0
            : s.vAlign == VAlign::Middle ? (boxH - textH) / 2
                                         : boxH - textH;
  float renderedW = 0;

  Emitter emit{s, {}, {}, {}};
  const int maxVisible =
      s.maxVisibleCharacters < 0 ? std::numeric_limits<int>::max() : s.maxVisibleCharacters;
  for (size_t k = 0; k < shown.size(); ++k) {
    const ShownLine& sl = shown[k];
    const TextLine& l = *sl.line;
    if (k > 0) y += s.lineSpacing;
    float spare = boxW - sl.width;
    float x = s.hAlign == HAlign::Center ? spare / 2 : s.hAlign == HAlign::Right ? spare : 0;
    const float lineX = x;
    // Justified lines (all but a paragraph's last) spread the spare room over their spaces, or
    // between every character when there is no space (Japanese).
    int inkEnd = sl.end;
    while (inkEnd > sl.begin && IsWhitespace(chars[inkEnd - 1].ch.cp)) --inkEnd;
    float gap = 0;
    bool betweenAll = false;
    if (s.hAlign == HAlign::Justified && !l.hardBreak && !sl.ellipsis && spare > 0) {
      int spaces = 0;
      for (int i = sl.begin; i + 1 < inkEnd; ++i) spaces += IsWhitespace(chars[i].ch.cp) ? 1 : 0;
      betweenAll = spaces == 0;
      // The line's last inked character gets no gap after it: five characters without spaces share
      // the spare room over four gaps. A lone character has none, which also avoids dividing by
      // zero.
      int gaps = betweenAll ? inkEnd - sl.begin - 1 : spaces;
      if (gaps > 0) gap = spare / static_cast<float>(gaps);
    }
    for (int i = sl.begin; i < sl.end; ++i) {
      const ShapedChar& c = chars[i];
      // Hidden characters still advance the pen, so text typed out bit by bit does not shift as
      // more of it appears.
      if (i < maxVisible)
        emit.Glyph(c.font, c.ch.cp, c.px, c.ch.bold, c.ch.color, x,
                   y + l.ascent - LineMetricsOf(c.font, c.px).ascent);
      x += c.advance;
      if (gap > 0 && i + 1 < inkEnd && (betweenAll || IsWhitespace(c.ch.cp))) x += gap;
    }
    // The ellipsis counts as the character right after the cut, so it shows once maxVisible goes
    // beyond sl.end.
    if (sl.ellipsis && sl.end < maxVisible) {
      float penX = lineX + MeasureWidth(chars, sl.begin, sl.end);
      emit.Glyph(ellipsis.font, kEllipsis, ellipsis.px, ellipsis.bold, ellipsis.color, penX,
                 y + l.ascent - LineMetricsOf(ellipsis.font, ellipsis.px).ascent);
    }
    renderedW = std::max(renderedW, gap > 0 ? boxW : sl.width);
    y += l.height;
  }
  r.renderedSize = Vec2{renderedW, textH};
  r.lineCount = static_cast<int>(shown.size());
  r.quads.reserve(emit.shadows.size() + emit.outlines.size() + emit.fills.size());
  r.quads.insert(r.quads.end(), emit.shadows.begin(), emit.shadows.end());
  r.quads.insert(r.quads.end(), emit.outlines.begin(), emit.outlines.end());
  r.quads.insert(r.quads.end(), emit.fills.begin(), emit.fills.end());
  for (const GlyphQuad& q : r.quads)
    if (std::find(r.atlasPages.begin(), r.atlasPages.end(), q.atlas) == r.atlasPages.end())
      r.atlasPages.push_back(q.atlas);
  atlas.Commit();
  // Read after the last glyph request, since TextLayoutCache::Find compares it with the atlas's
  // current epoch.
  r.atlasEpoch = atlas.Epoch();
  return r;
}
}  // namespace

TextLayoutResult Layout(std::string_view text, const TextSettings& settings) {
  TextLayoutCache& cache = TextLayoutCache::Instance();
  if (!cache.Enabled()) return Compute(text, settings);
  std::string key = TextLayoutCache::KeyOf(text, settings);
  if (const TextLayoutResult* hit = cache.Find(key)) {
    // A hit skips the glyph requests that Compute would make, so the atlas is told here which
    // pages are still in use.
    for (const render::Texture* page : hit->atlasPages) GlyphAtlas::Instance().Touch(page);
    return *hit;
  }
  TextLayoutResult r = Compute(text, settings);
  cache.Store(key, r);
  return r;
}

Vec2 PreferredSize(std::string_view text, const TextSettings& settings) {
  return Layout(text, settings).preferredSize;
}

}  // namespace engine::text
