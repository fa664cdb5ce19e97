#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Sprite.h"

namespace common {

// Atlases drawn in code until there is art: frames side by side in one texture.
class AtlasArt {
 public:
  static constexpr int kLampFrames = 4;
  static constexpr int kLampSize = 64;
  static constexpr const char* kLampAtlas = "LampAtlas";

  // Round lamps from dark to lit, "lamp_00" to "lamp_03".
  static std::shared_ptr<engine::render::SpriteAtlas> BuildLampAtlas();
  // Square frames of `size` pixels, one filled disc of each colour, named by `names`.
  static std::shared_ptr<engine::render::SpriteAtlas> BuildDiscAtlas(
      const std::vector<std::string>& names, const std::vector<engine::Color>& colors, int size);
  // Registers the atlas builders by name; registering twice is harmless.
  static void Register();
};

}  // namespace common
