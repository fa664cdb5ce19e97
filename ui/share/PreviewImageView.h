#pragma once
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace common {

// The picture of the full-screen preview.
class PreviewImageView : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Image> _image;

  void SetSprite(const engine::render::SpritePtr& sprite) {
    if (_image) _image->SetSprite(sprite);
  }
};

}  // namespace common
