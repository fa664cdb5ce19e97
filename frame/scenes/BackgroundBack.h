#pragma once
#include <optional>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "frame/util/AnchorPresets.h"

namespace common {

// The picture of a background canvas, made from a texture that belongs to the caller; the
// sprite around it belongs to this layer.
class BackgroundBack : public engine::Behaviour {
 public:
  void SetBackgroundImage(engine::ui::Image* image) { _backgroundImage = image; }
  engine::ui::Image* BackgroundImage() const { return _backgroundImage.Get(); }
  const engine::render::SpritePtr& Sprite() const { return _sprite; }

  // The picture's rect size.
  engine::Vec2 SizeDelta() const;

  // piv: fractions of the picture's size; the lower-left corner when not given.
  void SetTexture(const engine::render::TexturePtr& texture, bool isSetNativeSize,
                  std::optional<engine::Vec2> piv = std::nullopt);
  void Show();
  void Hide();
  void Rotate(float angle);
  void OrientatePortrait(engine::Vec2 sizeDelta);
  void OrientateLandscape(engine::Vec2 sizeDelta);
  void SetImageType(engine::ui::Image::Type type);
  void SetAnchor(AnchorPresets anchorPresets);
  void DestroySprite();

 protected:
  void OnDestroy() override;

 private:
  void SetRectSize(engine::Vec2 size);

  engine::Ref<engine::ui::Image> _backgroundImage;
  engine::render::SpritePtr _sprite;
};

}  // namespace common
