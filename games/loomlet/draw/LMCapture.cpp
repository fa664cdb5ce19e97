/*
 * Maps the pressed pointer to a pixel of the square drawing canvas, for the drawing state to
 * sample.
 */
#include "games/loomlet/draw/LMCapture.h"

#include "engine/GameObject.h"
#include "engine/ui/RawImage.h"
#include "games/loomlet/data/Constants.h"
#include "ui/canvas/CanvasPointer.h"
#include "ui/canvas/Drawing.h"

namespace loomlet {

PixelData LMCapture::Sample(const Drawing& canvas) {
  PixelData sample{-1, -1};
  engine::GameObject* object = canvas.gameObject();
  auto* image = object ? object->GetComponent<engine::ui::RawImage>() : nullptr;
  // A canvas that is hidden or has no RawImage yields the pen-up sample, so no stroke starts on
  // it.
  if (!image || !object->ActiveInHierarchy()) return sample;
  const int side = Constants::DRAWING_RESOLUTION;
  if (auto pixel = common::PressedCanvasPixel(canvas.world(), *image, side, side))
    sample = {pixel->x, pixel->y};
  return sample;
}

}  // namespace loomlet
