/*
 * Fits a name into brackets on a single line by measuring with the label's own font. Fit replaces
 * emoji, then drops one code point at a time until the escaped text is narrow enough. Set puts
 * that result on the label and sizes the label to it.
 */
#include "games/buzzer_quiz/views/BQBracketName.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/util/StringUtil.h"
#include "ui/text/RichText.h"

namespace buzzer_quiz {

namespace {

// UTF-8 continuation bytes have the form 10xxxxxx. They are popped first, then the lead byte: for
// "é" (C3 A9), A9 goes and then C3.
void DropLastCodePoint(std::string& text) {
  while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
  if (!text.empty()) text.pop_back();
}

std::string Bracketed(std::string_view shown, std::string_view tail) {
  return "(" + common::RichText::Escape(shown) + std::string(tail) + ")";
}

}  // namespace

std::string BQBracketName::Fit(const engine::ui::Text& label, std::string_view name,
                               float maxWidth) {
  std::string shown = ::StringUtil::ReplaceEmoji(name, common::RichText::EMOJI_REPLACEMENT);
  std::string text = Bracketed(shown, "");
  // The width must be strictly below maxWidth; a text exactly that wide is cut.
  if (label.GetPreferredWidth(text) < maxWidth) return text;
  // Cut whole characters before escaping, so a cut never splits a character or an escape.
  while (!shown.empty()) {
    // "Ben" is tried as "(Be…)", "(B…)" and "(…)". The last is returned even if it is still too
    // wide.
    DropLastCodePoint(shown);
    text = Bracketed(shown, Ellipsis);
    if (label.GetPreferredWidth(text) < maxWidth) return text;
  }
  return text;
}

void BQBracketName::Set(engine::ui::Text& label, std::string_view name, float maxWidth) {
  label.SetEnableWordWrapping(false);
  label.SetOverflowMode(engine::text::Overflow::Overflow);
  label.SetText(Fit(label, name, maxWidth));
  if (auto* rect = engine::ui::RectTransform::Of(label.gameObject()))
    rect->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Horizontal,
                                    label.GetPreferredWidth(label.text()));
}

}  // namespace buzzer_quiz
