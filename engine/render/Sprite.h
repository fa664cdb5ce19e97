#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/render/Texture.h"

namespace engine::render {

// A rectangle of a texture with a pivot and nine-slice borders, in texture pixels.
// `rect` is measured with y = 0 at the texture's top row.
struct Sprite {
  std::string name;
  TexturePtr texture;
  Rect rect;                  // pixels of the texture
  Vec2 pivot{0.5f, 0.5f};     // normalised, (0,0) bottom-left
  float left = 0, bottom = 0, right = 0, top = 0;  // borders for sliced drawing, pixels
  float pixelsPerUnit = 100;
  bool HasBorder() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
  static std::shared_ptr<Sprite> FromTexture(TexturePtr tex, std::string name = "");
};
using SpritePtr = std::shared_ptr<Sprite>;

// A texture and its named sprites.
class SpriteAtlas {
 public:
  TexturePtr texture;
  std::map<std::string, SpritePtr> sprites;
  SpritePtr GetSprite(const std::string& name) const {
    auto it = sprites.find(name);
    return it == sprites.end() ? nullptr : it->second;
  }
};

}  // namespace engine::render
