#pragma once
#include "ui/canvas/PixelData.h"

class Drawing;

namespace loomlet {

// The drawer's pen: one sample a frame from the primary pointer over the canvas.
struct LMCapture {
  // The canvas pixel under the pressed pointer, or the pen-up sample (-1, -1).
  static PixelData Sample(const Drawing& canvas);
};

}  // namespace loomlet
