#pragma once
#include "engine/Math.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

// Clips everything below it to its rectangle (the screen-aligned bounds of its corners), for
// drawing and for pointer hits.
class RectMask2D : public UIBehaviour {
 public:
  // Extra inset (left, bottom, right, top) in local units.
  float paddingLeft = 0, paddingBottom = 0, paddingRight = 0, paddingTop = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine::ui
