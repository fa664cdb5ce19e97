#pragma once
#include <string>
#include <string_view>

#include "engine/Event.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/TextAnchor.h"

namespace engine::ui {

// A text label: every setting goes to text::Layout with the rectangle's size, and the glyph
// quads it returns are the mesh. The layout is redone only when a setting, the colour or the
// rectangle's size changed.
class Text : public Graphic, public ILayoutElement {
 public:
  const std::string& text() const { return _text; }
  void SetText(std::string text);
  const std::string& font() const { return _settings.font; }
  void SetFont(std::string font);
  float fontSize() const { return _settings.fontSize; }
  void SetFontSize(float size);
  bool bold() const { return _settings.bold; }
  void SetBold(bool bold);
  // Both alignments as one anchor (justified text reads as left).
  TextAnchor alignment() const;
  void SetAlignment(TextAnchor anchor);
  text::HAlign horizontalAlignment() const { return _settings.hAlign; }
  void SetHorizontalAlignment(text::HAlign a);
  text::VAlign verticalAlignment() const { return _settings.vAlign; }
  void SetVerticalAlignment(text::VAlign a);
  float lineSpacing() const { return _settings.lineSpacing; }  // extra pixels between lines
  void SetLineSpacing(float pixels);
  float characterSpacing() const { return _settings.characterSpacing; }
  void SetCharacterSpacing(float pixels);
  bool enableWordWrapping() const { return _settings.wrap; }
  void SetEnableWordWrapping(bool wrap);
  text::Overflow overflowMode() const { return _settings.overflow; }
  void SetOverflowMode(text::Overflow mode);
  bool richText() const { return _settings.richText; }
  void SetRichText(bool on);
  bool enableAutoSizing() const { return _settings.autoSize; }
  void SetEnableAutoSizing(bool on);
  float fontSizeMin() const { return _settings.minSize; }
  void SetFontSizeMin(float size);
  float fontSizeMax() const { return _settings.maxSize; }
  void SetFontSizeMax(float size);
  // Typed-out text: only the first N characters are drawn, in the final layout (-1: all).
  int maxVisibleCharacters() const { return _settings.maxVisibleCharacters; }
  void SetMaxVisibleCharacters(int count);
  // Outline and shadow (the font material presets).
  const text::TextStyle& style() const { return _settings.style; }
  void SetStyle(const text::TextStyle& style);

  void SetColor(Color c) override;

  // The laid-out text at the rectangle's current size.
  const text::TextLayoutResult& textInfo();
  int characterCount() { return textInfo().characterCount; }
  bool isTextTruncated() { return textInfo().truncated; }
  // Redoes the layout now.
  void ForceMeshUpdate();
  // The size another text would need in this label's settings (unbounded width; wrapped at
  // `width` when given).
  Vec2 GetPreferredValues(std::string_view text, float width = 0) const;
  float GetPreferredWidth(std::string_view text) const { return GetPreferredValues(text).x; }

  // Raised whenever the layout is marked dirty: the text, a setting or the rectangle's size
  // changed. Listeners may set the text again (ellipsis helpers do).
  Event<>& OnLayoutDirty() { return _onLayoutDirty; }
  void SetLayoutDirty() override;

  void CalculateLayoutInputHorizontal() override {}
  void CalculateLayoutInputVertical() override {}
  float minWidth() const override { return 0; }
  float preferredWidth() const override;
  float flexibleWidth() const override { return -1; }
  float minHeight() const override { return 0; }
  float preferredHeight() const override;
  float flexibleHeight() const override { return -1; }
  int layoutPriority() const override { return 0; }

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;
  // Marks the layout's atlas pages as in use, and asks for a new layout once one was emptied.
  bool MeshOutdated() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  text::TextSettings SettingsFor(Vec2 extents) const;
  const text::TextLayoutResult& LayoutAt(Vec2 extents) const;
  Vec2 Extents() const;

  std::string _text;
  text::TextSettings _settings;
  mutable text::TextLayoutResult _layout;
  mutable bool _layoutValid = false;
  mutable Vec2 _layoutExtents{-1, -1};
  static constexpr int kMaxDirtyRounds = 16;
  bool _raising = false;
  bool _raiseAgain = false;
  Event<> _onLayoutDirty;
  Connection _dimensions;
};

}  // namespace engine::ui
