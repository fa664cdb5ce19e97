/*
 * Wraps a whole texture as a sprite with default pivot and borders; a null texture leaves the rect
 * untouched.
 */
#include "engine/render/Sprite.h"

namespace engine::render {

std::shared_ptr<Sprite> Sprite::FromTexture(TexturePtr tex, std::string name) {
  auto s = std::make_shared<Sprite>();
  s->name = std::move(name);
  if (tex)
    s->rect = Rect{0, 0, static_cast<float>(tex->Width()), static_cast<float>(tex->Height())};
  s->texture = std::move(tex);
  return s;
}

}  // namespace engine::render
