#pragma once
#include <functional>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Image.h"
#include "ui/icons/IUIBase.h"

// One user picture: either a sprite lent by the session users' icon cache, or a downloaded
// texture that the icon owns with the sprite made over it. While it has no picture the
// placeholder shows instead.
class PlayerIcon : public engine::Behaviour, public common::IUIBase {
 public:
  // Hides the icon and lets go of an owned picture.
  void Init() override;
  // Shows a lent sprite (none: no picture, the aspect ratio unchanged).
  void Init(const engine::render::SpritePtr& sprite);
  // Owns the texture and shows a sprite over all of it. It frees nothing shown before: callers
  // that reuse an icon call DestroySprite or Init() first. A null texture is ignored.
  void SetTexture(const engine::render::TexturePtr& texture);
  // Frees the owned texture and sprite; the image shows no picture afterwards.
  void DestroySprite();
  void Show(std::function<void()> onComplete = {}) override;
  void Hide(std::function<void()> onComplete = {}) override;

  bool HasPicture() const { return _iconImage && _iconImage->sprite() != nullptr; }
  bool OwnsSprite() const { return _ownsSprite; }
  const engine::render::TexturePtr& Texture() const { return _texture2D; }
  engine::ui::Image* IconImage() const { return _iconImage.Get(); }
  engine::ui::AspectRatioFitter* Fitter() const { return _fitter.Get(); }

  void SetParts(engine::ui::AspectRatioFitter* fitter, engine::ui::Image* iconImage,
                engine::GameObject* placeholder = nullptr) {
    _fitter = fitter;
    _iconImage = iconImage;
    _placeholder = placeholder;
    UpdatePlaceholder();
  }

 protected:
  void OnDestroy() override;

  engine::Ref<engine::ui::AspectRatioFitter> _fitter;
  engine::Ref<engine::ui::Image> _iconImage;
  engine::render::TexturePtr _texture2D;

 private:
  void ShowSprite(const engine::render::SpritePtr& sprite, bool owned);
  void SetAspect(const engine::render::Texture& texture);
  // An image without a sprite would draw a plain block: the placeholder stands in for it.
  void UpdatePlaceholder();

  bool _ownsSprite = false;
  engine::Ref<engine::GameObject> _placeholder;
};
