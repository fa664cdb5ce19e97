#pragma once
#include <optional>
#include <utility>

#include "engine/Math.h"
#include "frame/util/AnchorPresets.h"

namespace engine::ui {
class RectTransform;
}

class RectTransformExtensions {
 public:
  // Sets the anchored position to (offsetX, offsetY), then the preset's anchors.
  static void SetAnchor(engine::ui::RectTransform& rect, AnchorPresets allign, int offsetX = 0,
                        int offsetY = 0);
  // The anchors (minimum, maximum) a preset sets; nullopt for BottomStretch, which leaves them.
  static std::optional<std::pair<engine::Vec2, engine::Vec2>> AnchorsOf(AnchorPresets allign);
};
