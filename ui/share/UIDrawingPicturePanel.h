#pragma once
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"

namespace common::ui {

// A panel that shows a picture; the sprite around it is the panel's, the texture the caller's.
class UIDrawingPicturePanel : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Image> _picturePanel;

  // A missing texture keeps the previous picture.
  virtual void SetTexture(const engine::render::TexturePtr& drawTexture);
  const engine::render::SpritePtr& Sprite() const { return _sprite; }

 protected:
  void OnDestroy() override;

 private:
  engine::render::SpritePtr _sprite;
};

}  // namespace common::ui
