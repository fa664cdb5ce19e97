/*
 * Reports where the player is pressing, as a screen point or as a pixel of a canvas image. Touches
 * come first, and the mouse is asked only when there are none. No press, or one beside the
 * picture, gives no value.
 */
#include "ui/canvas/CanvasPointer.h"

#include <algorithm>

#include "engine/input/Touches.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RawImage.h"
#include "ui/canvas/CanvasHitTest.h"

namespace common {

std::optional<engine::Vec2> PressedPointer(engine::World& world) {
  auto& touches = engine::input::Touches::Of(world);
  if (touches.Count() > 0) {
    // Several fingers count as no press at all, rather than as the first of them.
    if (touches.Count() != 1) return std::nullopt;
    const auto& t = touches.Get(0);
    // A touch can still be listed when it has just ended, but it no longer presses.
    if (t.phase == engine::input::Touch::Phase::Ended ||
        t.phase == engine::input::Touch::Phase::Canceled)
      return std::nullopt;
    return t.position;
  }
  const auto* mouse = engine::ui::EventSystem::Of(world).GetPointerEventData(0);
  if (!mouse || !mouse->pressed) return std::nullopt;
  return mouse->position;
}

std::optional<Vector2Int> PressedCanvasPixel(engine::World& world,
                                             const engine::ui::RawImage& image, int width,
                                             int height) {
  auto pointer = PressedPointer(world);
  if (!pointer) return std::nullopt;
  auto pixel = ScreenPointToCanvasPixel(image, *pointer, width, height);
  if (!pixel) return std::nullopt;
  // Rounding at the picture's far edge must not give a pixel outside it.
  pixel->x = std::clamp(pixel->x, 0, width - 1);
  pixel->y = std::clamp(pixel->y, 0, height - 1);
  return pixel;
}

}  // namespace common
