/*
 * Shortens a label's text with ELLIPSIS when it is wider than its rect. The init step finds the
 * text component and hooks its layout-dirty event once, so later layout changes run
 * DoEllipsisText, which measures growing prefixes and writes back the cut text.
 */
#include "ui/widgets/UITextEllipsis.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/text/Utf8.h"
#include "engine/ui/RectTransform.h"
#include "frame/util/Util.h"

void UITextEllipsis::init() {
  if (_Text) return;
  _Text = GetComponent<engine::ui::Text>();
  // With no text component found nothing is stored, so the next call looks again.
  if (!_Text) return;
  engine::Ref<UITextEllipsis> self(this);
  _layoutDirty = _Text->OnLayoutDirty().Connect([self] {
    if (self) self->DoEllipsisText();
  });
}

float UITextEllipsis::RectWidth(const engine::ui::Text& text) {
  engine::ui::RectTransform* rt = engine::ui::RectTransform::Of(text.gameObject());
  return rt ? rt->rect().width : 0.0f;
}

bool UITextEllipsis::NeedsEllipsis(engine::ui::Text& text) const {
  return IsOverSize(RectWidth(text), text.preferredWidth());
}

float UITextEllipsis::GetPreferredWidth(const engine::ui::Text& text, const std::string& str) {
  return common::Util::GetPreferredWidth(text, str);
}

bool UITextEllipsis::IsOverSize(float textBoxWidth, float preferredWidth) {
  return common::Util::IsOverSize(textBoxWidth, preferredWidth);
}

void UITextEllipsis::DoEllipsisText() {
  init();
  engine::ui::Text* text = _Text.Get();
  if (!text || !NeedsEllipsis(*text)) return;
  const float width = RectWidth(*text);
  const size_t laidOut = static_cast<size_t>(std::max(0, text->characterCount()));
  const std::u32string chars = engine::text::DecodeUtf8(text->text());
  std::string result;
  for (size_t i = 0; i < laidOut && i < chars.size(); ++i) {
    // Each prefix is measured with one character more than it would keep, so the mark takes the
    // place of the last one that fits. If three letters fit, "ABCDE" passes with "AB" and "ABC",
    // fails with "ABCD" and becomes "AB" plus ELLIPSIS.
    std::string candidate = result;
    engine::text::AppendUtf8(candidate, chars[i]);
    if (i + 1 < chars.size()) engine::text::AppendUtf8(candidate, chars[i + 1]);
    if (IsOverSize(width, GetPreferredWidth(*text, candidate))) {
      result += ELLIPSIS;
      break;
    }
    engine::text::AppendUtf8(result, chars[i]);
  }
  // Marks the layout dirty again, so this runs again until the text fits.
  text->SetText(std::move(result));
}
