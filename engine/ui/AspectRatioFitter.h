#pragma once
#include "engine/Math.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

// Keeps its rectangle at an aspect ratio (width / height): one side follows the other, or it
// fits inside or envelops its parent.
class AspectRatioFitter : public UIBehaviour, public ILayoutSelfController {
 public:
  enum class AspectMode {
    None,
    WidthControlsHeight,
    HeightControlsWidth,
    FitInParent,
    EnvelopeParent
  };
  AspectMode aspectMode = AspectMode::None;

  float aspectRatio() const { return _aspectRatio; }
  // Ratios that are not positive are ignored.
  void SetAspectRatio(float ratio);

  void SetLayoutHorizontal() override {}
  void SetLayoutVertical() override { UpdateRect(); }
  // Applies the ratio now (also done by every layout pass).
  void UpdateRect();

 protected:
  void OnEnable() override;

 private:
  // The last result written: it is written again only when it changes.
  struct Applied {
    AspectMode mode = AspectMode::None;
    Vec2 value;
    bool valid = false;
  };
  bool Unchanged(Vec2 value);
  float _aspectRatio = 1;
  Applied _applied;
};

}  // namespace engine::ui
