#pragma once
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"

namespace engine::render {

class Camera;
class SpriteMask;

// A sprite in the 2D world layer, sized by its pixels per unit and placed by its transform.
// Cameras whose culling mask holds the object's layer draw it, in ascending sorting order.
class SpriteRenderer : public Behaviour {
 public:
  // Simple draws the sprite at its own size; Sliced and Tiled stretch it over `size` (world
  // units), so one small sprite can cover a platform of any length.
  enum class DrawMode { Simple, Sliced, Tiled };
  // VisibleInsideMask draws only the part inside `mask` (nothing while it is missing or off).
  enum class MaskInteraction { None, VisibleInsideMask };

  SpritePtr sprite;
  DrawMode drawMode = DrawMode::Simple;
  Vec2 size{1, 1};
  Color color = Color::White();
  bool flipX = false, flipY = false;
  int sortingOrder = 0;
  MaskInteraction maskInteraction = MaskInteraction::None;
  Ref<SpriteMask> mask;

  // Emits the sprite as seen by `camera` into `out` (pixels of the camera's target).
  void Emit(const Camera& camera, DrawList& out) const;
  // The part of a screen quad (corners in AddQuad's order) inside a convex counter-clockwise
  // outline, as a convex polygon; empty when nothing is inside.
  static std::vector<Vertex> ClipToMask(const Vertex quad[4], const std::vector<Vec2>& outline);
};

}  // namespace engine::render
