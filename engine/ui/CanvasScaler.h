#pragma once
#include "engine/Math.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

// Scales a root canvas: by a constant factor, or so that a reference resolution fits the
// screen, matching its width, its height or a blend of both.
class CanvasScaler : public UIBehaviour {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  float scaleFactor = 1;  // ConstantPixelSize
  Vec2 referenceResolution{800, 600};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0;  // 0: match the width, 1: the height
  float referencePixelsPerUnit = 100;

  float ComputeScale(Vec2 pixelSize) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  float Compute(Vec2 pixelSize) const;
  // The last answer: the scale is asked for at every rectangle refresh of the root.
  struct Memo {
    Vec2 px, reference;
    ScaleMode mode;
    ScreenMatchMode match;
    float weight, factor, scale;
    bool valid = false;
  };
  mutable Memo _memo;
};

}  // namespace engine::ui
