#pragma once
#include <optional>
#include <utility>

#include "engine/Math.h"
#include "frame/AnchorPresets.h"

class RectTransformExtensions {
 public:
  // The anchors (minimum, maximum) a preset sets; nullopt for BottomStretch, which leaves them.
  static std::optional<std::pair<engine::Vec2, engine::Vec2>> AnchorsOf(AnchorPresets allign);
};
