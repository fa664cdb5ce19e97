/*
 * Wraps a texture in a sprite the panel owns and shows it on an image, detaching that sprite
 * before letting it go.
 */
#include "ui/share/UIDrawingPicturePanel.h"

#include "ui/share/PictureSprite.h"

namespace common::ui {

void UIDrawingPicturePanel::SetTexture(const engine::render::TexturePtr& drawTexture) {
  if (!drawTexture) return;
  engine::ui::Image* image = _picturePanel.Get();
  if (!image) return;
  if (_sprite && image->sprite() == _sprite) image->SetSprite(nullptr);
  _sprite = PictureSprite(drawTexture);
  image->SetSprite(_sprite);
}

void UIDrawingPicturePanel::OnDestroy() {
  // A sprite that other code has put there since stays.
  if (_picturePanel && _picturePanel->sprite() == _sprite) _picturePanel->SetSprite(nullptr);
  _sprite.reset();
}

}  // namespace common::ui
