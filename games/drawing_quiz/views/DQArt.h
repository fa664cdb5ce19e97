#pragma once
#include "engine/Math.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace drawing_quiz {

// The drawing quiz's pictures drawn in code: the answer marks, the play-order arrow and the
// background "BG_17_a.png" (a sheet of squared drawing paper).
struct DQArt {
  static engine::render::SpritePtr Ring(int size, float thickness, engine::Color color);
  static engine::render::SpritePtr Cross(int size, float thickness, engine::Color color);
  static engine::render::SpritePtr Arrow(int size, engine::Color color);
  static engine::render::TexturePtr Background();
};

}  // namespace drawing_quiz
