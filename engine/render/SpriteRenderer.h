#pragma once
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/render/Sprite.h"

namespace engine::render {

class Camera;
class DrawList;

// A sprite in the 2D world layer, sized by its pixels per unit and placed by its transform.
// Cameras whose culling mask holds the object's layer draw it, in ascending sorting order.
class SpriteRenderer : public Behaviour {
 public:
  SpritePtr sprite;
  Color color = Color::White();
  bool flipX = false, flipY = false;
  int sortingOrder = 0;

  // Emits the sprite as seen by `camera` into `out` (pixels of the camera's target).
  void Emit(const Camera& camera, DrawList& out) const;
};

}  // namespace engine::render
