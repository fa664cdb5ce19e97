#pragma once
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/render/Sprite.h"

namespace engine::render {

class Camera;

// A mask in the 2D world: the shape of its sprite's opaque pixels (their convex outline),
// placed by its transform. Sprite renderers that name it and draw visible inside it are cut to
// that shape: a round icon from a square picture, a limb shown only as far as it stretches.
class SpriteMask : public Behaviour {
 public:
  SpritePtr sprite;
  // Pixels whose alpha is above this count as inside.
  float alphaCutoff = 0.2f;

  // The mask's outline in screen pixels of `camera`, counter-clockwise; empty without a sprite
  // or with no pixel above the cutoff.
  std::vector<Vec2> ScreenOutline(const Camera& camera) const;
  // The convex outline of a sprite's pixels above cutoff, in its local units (pivot at 0),
  // counter-clockwise.
  static std::vector<Vec2> AlphaOutline(const Sprite& sprite, float cutoff);

 private:
  mutable const Sprite* _outlineOf = nullptr;
  mutable float _outlineCutoff = -1;
  mutable std::vector<Vec2> _outline;
};

}  // namespace engine::render
