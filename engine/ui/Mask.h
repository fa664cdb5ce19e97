#pragma once
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

// Clips its children to the rectangle of the graphic on the same object. The draw list clips
// by rectangles, so the mask is the graphic's screen-aligned bounds rather than its sprite's
// shape. With showMaskGraphic false the graphic itself is not drawn but still catches pointers.
class Mask : public UIBehaviour {
 public:
  bool showMaskGraphic = true;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine::ui
