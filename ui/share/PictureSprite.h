#pragma once
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace common {

// A sprite over the whole texture with its pivot at the centre.
inline engine::render::SpritePtr PictureSprite(const engine::render::TexturePtr& texture) {
  auto sprite = std::make_shared<engine::render::Sprite>();
  sprite->texture = texture;
  sprite->rect = engine::Rect(0, 0, static_cast<float>(texture->Width()),
                              static_cast<float>(texture->Height()));
  sprite->pivot = {0.5f, 0.5f};
  return sprite;
}

}  // namespace common
