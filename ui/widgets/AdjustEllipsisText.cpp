/*
 * Gives the label the preferred width of its new text, or the limit and ellipsis mode once the
 * text is as wide as the limit or wider. Each call sets mode and width afresh, so a shorter text
 * shrinks the label again.
 */
#include "ui/widgets/AdjustEllipsisText.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace common {

void AdjustEllipsisText::SetText(const std::string& text) {
  engine::ui::Text* label = _targetText.Get();
  if (!label) return;
  label->SetText(text);
  engine::ui::RectTransform* rt = engine::ui::RectTransform::Ensure(label->gameObject());
  using Axis = engine::ui::RectTransform::Axis;
  if (label->preferredWidth() < _ellipsisTextWidth) {
    label->SetOverflowMode(engine::text::Overflow::Overflow);
    rt->SetSizeWithCurrentAnchors(Axis::Horizontal, label->preferredWidth());
  } else {
    label->SetOverflowMode(engine::text::Overflow::Ellipsis);
    rt->SetSizeWithCurrentAnchors(Axis::Horizontal, _ellipsisTextWidth);
  }
}

}  // namespace common
