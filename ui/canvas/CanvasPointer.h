#pragma once
#include <optional>

#include "engine/Math.h"
#include "ui/canvas/DrawingBase.h"

namespace engine {
class World;
}
namespace engine::ui {
class RawImage;
}

namespace common {

// Where the one primary pointer (a single touch, else the held mouse button) presses, in screen
// pixels; none when nothing presses or several fingers touch (they pinch, never draw).
std::optional<engine::Vec2> PressedPointer(engine::World& world);

// The canvas pixel under the pressed pointer on a picture shown by a raw image, each
// coordinate within 0 to size - 1; none when nothing presses or the pointer is off the picture.
std::optional<Vector2Int> PressedCanvasPixel(engine::World& world,
                                             const engine::ui::RawImage& image, int width,
                                             int height);

}  // namespace common
