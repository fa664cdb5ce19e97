/*
 * Fills the dialog with a text, shows a tinted image when nothing in that text would be visible,
 * and tells the caller's listener how the dialog was closed.
 */
#include "games/roulette/views/UIRLTResultDialog.h"

#include "engine/text/Utf8.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace roulette {

bool UIRLTResultDialog::IsBlank(const std::string& text) {
  for (char32_t c : engine::text::DecodeUtf8(text)) {
    // ASCII white space, the no-break space and the ideographic space.
    bool space = c == U' ' || (c >= U'\t' && c <= U'\r') || c == 0xA0 || c == 0x3000 ||
                 (c >= 0x2000 && c <= 0x200A);
    if (!space) return false;
  }
  // An empty string never enters the loop and so counts as blank.
  return true;
}

void UIRLTResultDialog::Open(const std::string& text, engine::Color color,
                             std::function<void(bool)> onClose) {
  // Stored before PlayShow, so OnHidden reports to the caller of this opening.
  _onClose = std::move(onClose);
  if (_text) _text->SetText(text);
  const bool blank = IsBlank(text);
  if (_emptyTextImage) {
    _emptyTextImage->gameObject()->SetActive(blank);
    _emptyTextImage->SetColor(color);
  }
  PlayShow();
}

void UIRLTResultDialog::OnHidden(bool confirmed) {
  if (_onClose) _onClose(confirmed);
}

}  // namespace roulette
