/*
 * Shows a player's picture, or a placeholder while there is none. A picture arrives as a lent
 * sprite through Init or as a texture through SetTexture; both go through ShowSprite, which also
 * refreshes the placeholder, and SetAspect then fits the proportions.
 */
#include "ui/icons/PlayerIcon.h"

#include "engine/Log.h"

void PlayerIcon::Init() {
  gameObject()->SetActive(false);
  DestroySprite();
}

void PlayerIcon::Init(const engine::render::SpritePtr& sprite) {
  gameObject()->SetActive(true);
  ShowSprite(sprite, false);
  if (sprite && sprite->texture) SetAspect(*sprite->texture);
}

void PlayerIcon::SetTexture(const engine::render::TexturePtr& texture) {
  // A missing texture leaves the picture shown so far untouched.
  if (!texture) {
    engine::Log::Warning("PlayerIcon: no texture for " + gameObject()->Name());
    return;
  }
  _texture2D = texture;
  auto sprite = engine::render::Sprite::FromTexture(texture, gameObject()->Name());
  // The sprite covers the whole texture.
  sprite->rect = {0, 0, static_cast<float>(texture->Width()),
                  static_cast<float>(texture->Height())};
  sprite->pivot = {0, 0};
  gameObject()->SetActive(true);
  ShowSprite(sprite, true);
  SetAspect(*texture);
}

void PlayerIcon::DestroySprite() {
  _texture2D.reset();
  // A lent sprite stays with the users' cache; only the reference is dropped.
  _ownsSprite = false;
  if (_iconImage) _iconImage->SetSprite(nullptr);
  UpdatePlaceholder();
}

void PlayerIcon::Show(std::function<void()> onComplete) {
  gameObject()->SetActive(true);
  // There is no animation to wait for, so the callback runs before Show returns; Hide does the
  // same.
  if (onComplete) onComplete();
}

void PlayerIcon::Hide(std::function<void()> onComplete) {
  gameObject()->SetActive(false);
  if (onComplete) onComplete();
}

void PlayerIcon::OnDestroy() {
  // Only references are released; unlike DestroySprite, this leaves the image and placeholder
  // alone.
  _texture2D.reset();
  _ownsSprite = false;
}

void PlayerIcon::ShowSprite(const engine::render::SpritePtr& sprite, bool owned) {
  _ownsSprite = owned && sprite != nullptr;
  if (_iconImage) _iconImage->SetSprite(sprite);
  UpdatePlaceholder();
}

void PlayerIcon::SetAspect(const engine::render::Texture& texture) {
  // A zero height would divide by zero. A 200 x 100 texture gives a ratio of 2.
  if (!_fitter || texture.Height() <= 0) return;
  _fitter->SetAspectRatio(static_cast<float>(texture.Width()) /
                          static_cast<float>(texture.Height()));
}

void PlayerIcon::UpdatePlaceholder() {
  bool picture = HasPicture();
  if (_iconImage) _iconImage->SetEnabled(picture);
  if (_placeholder) _placeholder->SetActive(!picture);
}
