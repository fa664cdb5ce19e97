#pragma once
#include "engine/Math.h"

namespace engine::render {
class Camera;
}

namespace engine::ui {

class RectTransform;

// Screen points and rectangles. Screen-space canvases are laid out in screen pixels, so their
// rectangles need no camera; a world-space canvas is seen through `camera` (or its own
// worldCamera when none is given).
class RectTransformUtility {
 public:
  static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vec2 screenPoint,
                                                 const render::Camera* camera, Vec3& worldPoint);
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint,
                                                 const render::Camera* camera, Vec2& localPoint);
  static bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screenPoint,
                                           const render::Camera* camera = nullptr);
  // A world point of the rectangle's canvas in screen pixels.
  static Vec2 WorldToScreenPoint(const RectTransform& rect, Vec3 worldPoint,
                                 const render::Camera* camera = nullptr);
};

}  // namespace engine::ui
