/*
 * Keeps a label's settings and turns them into glyph quads through one cached layout. The setters
 * compare before they write, so an unchanged value dirties nothing. A change makes the cache
 * stale, and LayoutAt redoes it on the next read, whether that comes from the mesh, the preferred
 * sizes or textInfo. While the label is enabled, a size change of its rectangle also marks both
 * layout and vertices dirty.
 */
#include "engine/ui/Text.h"

#include "engine/text/GlyphAtlas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {
template <class T>
bool Assign(T& field, const T& value) {
  if (field == value) return false;
  field = value;
  return true;
}
// Compares field by field, so a field added to TextStyle has to be added here too, or SetStyle
// would ignore a change to that field alone.
bool SameStyle(const text::TextStyle& a, const text::TextStyle& b) {
  return a.outlineWidth == b.outlineWidth && a.outlineColor == b.outlineColor &&
         a.shadow == b.shadow && a.shadowOffset == b.shadowOffset && a.shadowColor == b.shadowColor;
}
}  // namespace

void Text::SetText(std::string text) {
  if (Assign(_text, text)) SetAllDirty();
}
void Text::SetFont(std::string font) {
  if (Assign(_settings.font, font)) SetAllDirty();
}
void Text::SetFontSize(float size) {
  if (Assign(_settings.fontSize, size)) SetAllDirty();
}
void Text::SetBold(bool bold) {
  if (Assign(_settings.bold, bold)) SetAllDirty();
}
void Text::SetHorizontalAlignment(text::HAlign a) {
  if (Assign(_settings.hAlign, a)) SetAllDirty();
}
void Text::SetVerticalAlignment(text::VAlign a) {
  if (Assign(_settings.vAlign, a)) SetAllDirty();
}
void Text::SetLineSpacing(float pixels) {
  if (Assign(_settings.lineSpacing, pixels)) SetAllDirty();
}
void Text::SetCharacterSpacing(float pixels) {
  if (Assign(_settings.characterSpacing, pixels)) SetAllDirty();
}
void Text::SetEnableWordWrapping(bool wrap) {
  if (Assign(_settings.wrap, wrap)) SetAllDirty();
}
void Text::SetOverflowMode(text::Overflow mode) {
  if (Assign(_settings.overflow, mode)) SetAllDirty();
}
void Text::SetRichText(bool on) {
  if (Assign(_settings.richText, on)) SetAllDirty();
}
void Text::SetEnableAutoSizing(bool on) {
  if (Assign(_settings.autoSize, on)) SetAllDirty();
}
void Text::SetFontSizeMin(float size) {
  if (Assign(_settings.minSize, size)) SetAllDirty();
}
void Text::SetFontSizeMax(float size) {
  if (Assign(_settings.maxSize, size)) SetAllDirty();
}
void Text::SetMaxVisibleCharacters(int count) {
  // Negative counts fold into -1, so going from -1 to -5 compares as equal and dirties nothing.
  if (count < -1) count = -1;
  // The layout stays; only the drawn glyphs change.
  if (Assign(_settings.maxVisibleCharacters, count)) {
    // The count is among the settings handed to text::Layout, so the cached quads have to be made
    // again.
    _layoutValid = false;
    SetVerticesDirty();
  }
}
void Text::SetStyle(const text::TextStyle& style) {
  if (SameStyle(style, _settings.style)) return;
  _settings.style = style;
  _layoutValid = false;
  SetVerticesDirty();
}

void Text::SetColor(Color c) {
  if (c == _color) return;
  // Glyph colours are part of the layout, but the alpha is applied to the mesh: fades do not
  // lay the text out again.
  bool rgb = c.r != _color.r || c.g != _color.g || c.b != _color.b;
  // The colours are compared before this call, while _color still holds the old value. Going from
  // alpha 1 to 0.5 with the same r, g and b keeps the cached layout.
  Graphic::SetColor(c);
  if (rgb) _layoutValid = false;
}

TextAnchor Text::alignment() const {
  int col = _settings.hAlign == text::HAlign::Center  ? 1
            : _settings.hAlign == text::HAlign::Right ? 2
                                                      : 0;
  int row = _settings.vAlign == text::VAlign::Middle   ? 1
            : _settings.vAlign == text::VAlign::Bottom ? 2
                                                       : 0;
  // Relies on TextAnchor's order, three columns to a row: Middle and Right give 1 * 3 + 2 = 5,
  // MiddleRight.
  return static_cast<TextAnchor>(row * 3 + col);
}

// Undoes the packing of alignment(): 5 % 3 = 2 is Right and 5 / 3 = 1 is Middle. The anchor must
// be one of the nine enum values, since it indexes the tables.
void Text::SetAlignment(TextAnchor anchor) {
  int a = static_cast<int>(anchor);
  static const text::HAlign kH[3] = {text::HAlign::Left, text::HAlign::Center, text::HAlign::Right};
  static const text::VAlign kV[3] = {text::VAlign::Top, text::VAlign::Middle, text::VAlign::Bottom};
  SetHorizontalAlignment(kH[a % 3]);
  SetVerticalAlignment(kV[a / 3]);
}

text::TextSettings Text::SettingsFor(Vec2 extents) const {
  text::TextSettings s = _settings;
  // Laid out at full alpha; OnPopulateMesh multiplies the label's own alpha in later.
  s.color = _color.WithAlpha(1);
  s.extents = extents;
  return s;
}

Vec2 Text::Extents() const {
  RectTransform* rt = rectTransform();
  if (!rt) return {};
  Rect r = rt->rect();
  return {std::max(0.0f, r.width), std::max(0.0f, r.height)};
}

// Lays out again when the flag was cleared, the size differs or the atlas epoch has moved on since
// the cached quads were made. The reference points at the cache, so a later rebuild changes what
// it shows.
const text::TextLayoutResult& Text::LayoutAt(Vec2 extents) const {
  if (!_layoutValid || extents != _layoutExtents ||
      _layout.atlasEpoch != text::GlyphAtlas::Instance().Epoch()) {
    _layout = text::Layout(_text, SettingsFor(extents));
    _layoutExtents = extents;
    _layoutValid = true;
  }
  return _layout;
}

const text::TextLayoutResult& Text::textInfo() { return LayoutAt(Extents()); }

void Text::ForceMeshUpdate() {
  _layoutValid = false;
  SetVerticesDirty();
  Mesh();
}

// Works on a copy of the settings and leaves the cached layout alone. Overflow is forced so that
// the label's own overflow mode plays no part in the measurement.
Vec2 Text::GetPreferredValues(std::string_view text, float width) const {
  text::TextSettings s = SettingsFor({width, 0});
  s.overflow = text::Overflow::Overflow;
  return text::PreferredSize(text, s);
}

float Text::preferredWidth() const { return LayoutAt(Extents()).preferredSize.x; }
float Text::preferredHeight() const { return LayoutAt(Extents()).preferredSize.y; }

void Text::SetLayoutDirty() {
  _layoutValid = false;
  // A call made from inside a listener just leaves a note for the loop below, which keeps
  // listeners from recursing.
  if (_raising) {
    _raiseAgain = true;
    return;
  }
  // A listener that writes the text again is called again, a bounded number of times.
  _raising = true;
  for (int round = 0; round < kMaxDirtyRounds; ++round) {
    // Cleared before the listeners run, so that it tells whether this round wrote again. A
    // listener that sets the same text once more ends the loop, because Assign reports no change.
    _raiseAgain = false;
    _onLayoutDirty.Invoke();
    if (!_raiseAgain) break;
  }
  _raising = false;
}

void Text::OnPopulateMesh(VertexHelper& vh) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  Rect r = rt->rect();
  const text::TextLayoutResult& layout = LayoutAt(Extents());
  // Quads come relative to the rectangle's top-left with y down.
  for (const text::GlyphQuad& q : layout.quads) {
    vh.SetTexture(q.atlas);
    // Flips y: with yMax 50, a quad at y 10 and 20 high has its top at 40 and its bottom at 20.
    float top = r.yMax() - q.rect.y;
    vh.AddRect({r.x + q.rect.x, top - q.rect.height, q.rect.width, q.rect.height}, q.uv,
               q.color.WithAlpha(q.color.a * _color.a));
  }
}

bool Text::MeshOutdated() {
  if (!_layoutValid) return false;
  text::GlyphAtlas& atlas = text::GlyphAtlas::Instance();
  if (_layout.atlasEpoch != atlas.Epoch()) return true;
  // A label whose mesh stays unchanged does not run its layout again, so its pages are marked as
  // used here.
  for (const render::Texture* page : _layout.atlasPages) atlas.Touch(page);
  return false;
}

void Text::OnEnable() {
  Graphic::OnEnable();
  if (RectTransform* rt = rectTransform())
    _dimensions = rt->OnDimensionsChanged().Connect([this] {
      SetLayoutDirty();
      SetVerticesDirty();
    });
}

void Text::OnDisable() {
  // The connected lambda captures this, so it is cut off before the base class is disabled.
  _dimensions.Disconnect();
  Graphic::OnDisable();
}

}  // namespace engine::ui
