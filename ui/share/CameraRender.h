#pragma once
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"

namespace common::util {

enum class TextureFormat {
  RGB24,  // 8 bits a channel, opaque
  RGBA32,
};

// Renders cameras on demand and reads the pictures back, for share images.
class CameraRender {
 public:
  // Renders the camera once into its target and returns a new picture of `width` x `height`
  // read from the target's lower-left corner. The caller owns it; null without a target.
  static engine::render::TexturePtr TakeScreenShot(engine::render::Camera* camera,
                                                   TextureFormat textureFormat, int width,
                                                   int height);
  // Renders camA and then camB over it into a picture of the screen's size and reads a band of
  // it: a square of the smaller side, widened above and below by a third of the rest.
  static engine::render::TexturePtr RenderCombine(engine::render::Camera* camA,
                                                  engine::render::Camera* camB,
                                                  TextureFormat textureFormat, int width,
                                                  int height);

 private:
  static bool Render(engine::render::Camera& camera);
  // Copies the rectangle at (x, y) from the source's lower-left corner, Unity's way round.
  static engine::render::TexturePtr Read(const engine::render::Texture& source, int x, int y,
                                         int readWidth, int readHeight, int width, int height,
                                         TextureFormat format);
};

}  // namespace common::util
