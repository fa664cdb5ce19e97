#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Sprite.h"

namespace platform {
struct ContentAsset;
}

// A downloaded sprite atlas. Like a template, the content holds only a descriptor
// ({"builder": name}) naming an atlas builder that the code registered: the pictures are drawn
// in code, so no downloaded file is decoded as an atlas.
struct SpriteAtlasAsset {
  std::string name;
  std::shared_ptr<engine::render::SpriteAtlas> atlas;

  // Null when the asset is not a descriptor or names no registered builder.
  static std::shared_ptr<SpriteAtlasAsset> FromContent(const platform::ContentAsset& asset);
};

// The atlas builders that descriptors name; process-wide, like the template builders.
class SpriteAtlasRegistry {
 public:
  using Builder = std::function<std::shared_ptr<engine::render::SpriteAtlas>()>;
  static void Register(const std::string& name, Builder builder);
  static bool Has(std::string_view name);
};
