#pragma once
#include "engine/Math.h"
#include "engine/render/Sprite.h"

namespace common {

// Pictures drawn in code for the icon templates (there is no art to load).
class IconShapes {
 public:
  // A rounded square of `size` pixels with corners of `radius`, anti-aliased, as a sliced
  // sprite so that it stretches to any rectangle.
  static engine::render::SpritePtr RoundedSquare(int size, int radius, engine::Color color);
  // A filled disc.
  static engine::render::SpritePtr Disc(int size, engine::Color color);
  // The stand-in for a missing user picture: a head and shoulders on a rounded square.
  static engine::render::SpritePtr Silhouette(int size);
  // A crown of three points over a band, 84 x 52 pixels, for a ranking's first place.
  static engine::render::SpritePtr Crown(engine::Color color);
};

}  // namespace common
