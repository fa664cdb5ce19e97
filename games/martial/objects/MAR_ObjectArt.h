#pragma once
#include "engine/render/Sprite.h"

namespace martial {

// The shapes the world's objects are drawn with, made in code once and shared by every copy:
// each is white (tinted by its renderer) and one unit across.
struct MAR_ObjectArt {
  static engine::render::SpritePtr Ring();
  static engine::render::SpritePtr Star();
  static engine::render::SpritePtr Clock();
  static engine::render::SpritePtr Barrel();
  // A row of spikes on a base, pointing up.
  static engine::render::SpritePtr Spikes();
  // Diagonal stripes with transparent gaps.
  static engine::render::SpritePtr Stripes();
  static engine::render::SpritePtr Arrow();
  // A box with a darker border and a cross brace.
  static engine::render::SpritePtr Crate();
};

}  // namespace martial
