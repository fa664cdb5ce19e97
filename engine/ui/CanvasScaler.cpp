/*
 * Turns a pixel size into a canvas scale and remembers the last result. Canvas finds the enabled
 * scaler through its RectTransform's parts and calls ComputeScale, which runs Compute when an
 * input differs.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine::ui {

float CanvasScaler::ComputeScale(Vec2 px) const {
  Memo& m = _memo;
  // The settings are public fields that change without notice, so each one Compute reads is
  // compared.
  if (m.valid && m.px == px && m.reference == referenceResolution && m.mode == uiScaleMode &&
      m.match == screenMatchMode && m.weight == matchWidthOrHeight && m.factor == scaleFactor)
    return m.scale;
  m = {px,          referenceResolution, uiScaleMode, screenMatchMode, matchWidthOrHeight,
       scaleFactor, Compute(px),         true};
  return m.scale;
}

float CanvasScaler::Compute(Vec2 px) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
  // A zero or negative size would break the division or the logarithm below.
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || px.x <= 0 || px.y <= 0) return 1;
  float sx = px.x / referenceResolution.x, sy = px.y / referenceResolution.y;
  switch (screenMatchMode) {
    // For 1600x900 against 800x600, sx is 2 and sy 1.5: Expand gives 1.5, Shrink 2.
    case ScreenMatchMode::Expand:
      return std::min(sx, sy);
    case ScreenMatchMode::Shrink:
      return std::max(sx, sy);
    case ScreenMatchMode::MatchWidthOrHeight:
    default: {
      // Blending in log space keeps a half-way match symmetric for wide and tall screens.
      float m = Clamp01(matchWidthOrHeight);
      // With sx 2, sy 0.5 and m 0.5 the logs 1 and -1 average to 0, giving 1; a plain average
      // would give 1.25.
      return std::exp2(Lerp(std::log2(sx), std::log2(sy), m));
    }
  }
}

void CanvasScaler::OnEnable() {
  UIBehaviour::OnEnable();
  if (RectTransform* rt = rectTransform()) rt->parts().scaler = this;
}

void CanvasScaler::OnDisable() {
  if (RectTransform* rt = rectTransform(); rt && rt->parts().scaler == this)
    rt->parts().scaler = nullptr;
  UIBehaviour::OnDisable();
}

}  // namespace engine::ui
