#pragma once
#include "engine/Math.h"

namespace engine::render {
class Camera;
}

namespace common {

// Queries of the first finger on the screen; without one, a held left mouse button counts as
// the first finger (began, moved or stationary; gone once released).
class TouchUtil {
 public:
  // Began 0, moved 1, stationary 2, ended 3, cancelled 4; -1 when no finger touches.
  static int GetTouch();
  // (x, y, 0) in screen pixels; (0, 0, 0) when no finger touches.
  static engine::Vec3 GetTouchPosition();
  // The camera's un-projection of the touch at depth z; (0, 0, 0) without a touch.
  static engine::Vec3 GetTouchWorldPosition(const engine::render::Camera* camera, float z = 1.0f);
  // Whether the first finger is over a UI element; only meaningful while a finger touches.
  static bool IsPointerOverGameObject();
};

}  // namespace common
