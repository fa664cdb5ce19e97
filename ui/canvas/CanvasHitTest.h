#pragma once
#include <optional>

#include "engine/Math.h"
#include "ui/canvas/DrawingBase.h"

namespace engine::render {
class Camera;
}
namespace engine::ui {
class RawImage;
class RectTransform;
}  // namespace engine::ui

namespace common {

// Where a screen point falls on a picture shown by a UI rectangle, through the rectangle's
// whole transform (a zoomed or moved canvas draws under the finger): the texture coordinate,
// (0, 0) at the bottom-left and (1, 1) at the top-right, or none outside the rectangle.
std::optional<engine::Vec2> ScreenPointToTextureCoord(const engine::ui::RectTransform& rect,
                                                      engine::Vec2 screenPoint,
                                                      const engine::render::Camera* camera = {});
// The same through a raw image's uv rectangle, as the pixel of a width x height canvas (the
// coordinate times the size, truncated; row 0 is the bottom).
std::optional<Vector2Int> ScreenPointToCanvasPixel(const engine::ui::RawImage& image,
                                                   engine::Vec2 screenPoint, int width, int height,
                                                   const engine::render::Camera* camera = {});

}  // namespace common
