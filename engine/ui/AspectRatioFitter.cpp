/*
 * Sizes a rectangle from its aspect ratio, either deriving one side from the other or stretching
 * it over the parent with a size correction. The layout pass enters through SetLayoutVertical,
 * which handles both axes in UpdateRect.
 */
#include "engine/ui/AspectRatioFitter.h"

#include "engine/ui/RectTransform.h"

namespace engine::ui {

void AspectRatioFitter::SetAspectRatio(float ratio) {
  // NaN fails this comparison too, so the old ratio stays.
  if (ratio > 0) _aspectRatio = ratio;
}

// Records the value as applied when it differs, so the caller must write it after a false result.
bool AspectRatioFitter::Unchanged(Vec2 value) {
  if (_applied.valid && _applied.mode == aspectMode && _applied.value == value) return true;
  _applied = {aspectMode, value, true};
  return false;
}

void AspectRatioFitter::OnEnable() {
  UIBehaviour::OnEnable();
  // Makes the next parent-based update write its result again.
  _applied.valid = false;
}

void AspectRatioFitter::UpdateRect() {
  RectTransform* rt = rectTransform();
  if (!rt || !IsActive() || _aspectRatio <= 0) return;
  switch (aspectMode) {
    case AspectMode::None:
      return;
    case AspectMode::HeightControlsWidth:
      rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal,
                                    rt->rect().height * _aspectRatio);
      return;
    case AspectMode::WidthControlsHeight:
      rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, rt->rect().width / _aspectRatio);
      return;
    case AspectMode::FitInParent:
    case AspectMode::EnvelopeParent: {
      RectTransform* parent = rt->parentRect();
      Vec2 ps = parent ? parent->rect().size() : Vec2{};
      Vec2 sd{0, 0};
      // Fitting keeps the whole rectangle inside; enveloping covers the parent.
      bool parentWider = ps.y * _aspectRatio < ps.x;
      // For ratio 2 in a 100 by 100 parent, fitting gives sd.y = -50 (100 by 50) and enveloping
      // gives sd.x = 100 (200 by 100).
      if (parentWider ^ (aspectMode == AspectMode::FitInParent))
        sd.y = ps.x / _aspectRatio - ps.y;
      else
        sd.x = ps.y * _aspectRatio - ps.x;
      if (Unchanged(sd)) return;
      // With anchors at the parent's corners, the size delta is the difference from the parent's
      // size, which is why sd subtracts ps.
      rt->SetAnchors({0, 0}, {1, 1});
      rt->SetAnchoredPosition({0, 0});
      rt->SetSizeDelta(sd);
      return;
    }
  }
}

}  // namespace engine::ui
