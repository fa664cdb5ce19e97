#pragma once
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

// Sizes its own rectangle to the minimum or preferred size of its layout elements (a layout
// group or a text beside it), keeping the anchors. It writes only when that size changes, so
// a tween of the size holds until the content changes.
class ContentSizeFitter : public UIBehaviour, public ILayoutSelfController {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void SetLayoutHorizontal() override { Fit(0); }
  void SetLayoutVertical() override { Fit(1); }

 protected:
  void OnEnable() override;

 private:
  void Fit(int axis);
  bool _applied[2] = {false, false};
  float _size[2] = {0, 0};
};

}  // namespace engine::ui
