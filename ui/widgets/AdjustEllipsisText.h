#pragma once
#include <string>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

namespace common {

// Sizes a label to its text up to a widest width, past which the label cuts the text with an
// ellipsis at that width.
class AdjustEllipsisText : public engine::Behaviour {
 public:
  static constexpr float DefaultEllipsisTextWidth = 100;

  void SetText(const std::string& text);

  void SetTargetText(engine::ui::Text* text) { _targetText = text; }
  engine::ui::Text* TargetText() const { return _targetText.Get(); }
  void SetEllipsisTextWidth(float width) { _ellipsisTextWidth = width; }
  float EllipsisTextWidth() const { return _ellipsisTextWidth; }

 private:
  float _ellipsisTextWidth = DefaultEllipsisTextWidth;
  engine::Ref<engine::ui::Text> _targetText;
};

}  // namespace common
