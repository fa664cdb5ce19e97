/*
 * Maps a screen point to a picture in two stages: to a 0..1 coordinate within the rectangle, then
 * through the image's uv rectangle to a canvas pixel. A point that falls outside at either stage
 * gives no value, so callers need no range check.
 */
#include "ui/canvas/CanvasHitTest.h"

#include <cmath>

#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace common {

std::optional<engine::Vec2> ScreenPointToTextureCoord(const engine::ui::RectTransform& rect,
                                                      engine::Vec2 screenPoint,
                                                      const engine::render::Camera* camera) {
  engine::Vec2 local;
  if (!engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screenPoint,
                                                                            camera, local))
    return std::nullopt;
  const engine::Rect r = rect.rect();
  if (r.width <= 0 || r.height <= 0) return std::nullopt;
  // Measured from the rectangle's corner: with r.x = -50 and a width of 200, local.x = 0 gives
  // 0.25.
  const engine::Vec2 uv{(local.x - r.x) / r.width, (local.y - r.y) / r.height};
  // Written as a negated test so that NaN, which fails every comparison, is refused too.
  if (!(uv.x >= 0 && uv.x < 1 && uv.y >= 0 && uv.y < 1)) return std::nullopt;
  return uv;
}

std::optional<Vector2Int> ScreenPointToCanvasPixel(const engine::ui::RawImage& image,
                                                   engine::Vec2 screenPoint, int width, int height,
                                                   const engine::render::Camera* camera) {
  const auto* rect = engine::ui::RectTransform::Of(image.gameObject());
  if (!rect) return std::nullopt;
  auto uv = ScreenPointToTextureCoord(*rect, screenPoint, camera);
  if (!uv) return std::nullopt;
  const engine::Rect shown = image.uvRect();
  const float u = shown.x + uv->x * shown.width, v = shown.y + uv->y * shown.height;
  // A cast alone would turn -0.3 into pixel 0; floor gives -1, which the range test below refuses.
  const int x = static_cast<int>(std::floor(u * static_cast<float>(width)));
  const int y = static_cast<int>(std::floor(v * static_cast<float>(height)));
  if (x < 0 || y < 0 || x >= width || y >= height) return std::nullopt;
  return Vector2Int{x, y};
}

}  // namespace common
