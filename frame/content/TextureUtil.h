#pragma once
#include "engine/render/Texture.h"

class TextureUtil {
 public:
  // A new texture of the same size with the source's pixels and filter mode.
  static engine::render::TexturePtr Copy(const engine::render::Texture& source);
  // The source's pixels into the destination; false (nothing changed) when the sizes differ.
  static bool Copy(const engine::render::Texture& source, engine::render::Texture& destination);
  // A new texture turned by 180 degrees (pixel order reversed); the flag does not change it.
  static engine::render::TexturePtr FlipTexture(const engine::render::Texture& texture,
                                                bool upSideDown = true);
};
