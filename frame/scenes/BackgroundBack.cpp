/*
 * Shows a texture on an image by wrapping it in a sprite that this component creates, keeps and
 * releases. SetTexture drops the previous sprite before making the next, and OnDestroy drops the
 * last one. The orientation methods set rotation and size together from a landscape size supplied
 * by the caller. Without an image the calls have no visible effect, and the size reads as zero.
 */
#include "frame/scenes/BackgroundBack.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "frame/util/RectTransformExtensions.h"

namespace common {

engine::Vec2 BackgroundBack::SizeDelta() const {
  if (!_backgroundImage) return {};
  return _backgroundImage->rectTransform()->rect().size();
}

void BackgroundBack::SetTexture(const engine::render::TexturePtr& texture, bool isSetNativeSize,
                                std::optional<engine::Vec2> piv) {
  if (!_backgroundImage) return;
  _backgroundImage->gameObject()->SetActive(true);
  engine::Vec2 pivot = piv.value_or(engine::Vec2{0, 0});
  // Releases the old sprite before the null test, so passing a null texture clears the picture.
  DestroySprite();
  if (!texture) return;
  auto sprite = std::make_shared<engine::render::Sprite>();
  sprite->texture = texture;
  sprite->rect = engine::Rect(0, 0, static_cast<float>(texture->Width()),
                              static_cast<float>(texture->Height()));
  sprite->pivot = pivot;
  _sprite = sprite;
  _backgroundImage->SetSprite(sprite);
  if (isSetNativeSize) _backgroundImage->SetNativeSize();
}

void BackgroundBack::Show() {
  if (_backgroundImage) _backgroundImage->gameObject()->SetActive(true);
}

void BackgroundBack::Hide() {
  if (_backgroundImage) _backgroundImage->gameObject()->SetActive(false);
}

void BackgroundBack::Rotate(float angle) {
  if (_backgroundImage) _backgroundImage->transform().SetLocalEulerAngles({0, 0, angle});
}

void BackgroundBack::OrientatePortrait(engine::Vec2 sizeDelta) {
  Rotate(90);
  // The scale makes the height equal the old width: 200 by 100 has ratio 2 and becomes 400 by 200,
  // which after the quarter turn spans 200 across and 400 up. A zero height uses ratio 1 to avoid
  // the division.
  float ratio = sizeDelta.y != 0 ? sizeDelta.x / sizeDelta.y : 1;
  SetRectSize(sizeDelta * ratio);
}

void BackgroundBack::OrientateLandscape(engine::Vec2 sizeDelta) {
  SetRectSize(sizeDelta);
  Rotate(0);
}

void BackgroundBack::SetImageType(engine::ui::Image::Type type) {
  if (_backgroundImage) _backgroundImage->SetType(type);
}

void BackgroundBack::SetAnchor(AnchorPresets anchorPresets) {
  if (_backgroundImage)
    RectTransformExtensions::SetAnchor(*_backgroundImage->rectTransform(), anchorPresets, 0, 0);
}

void BackgroundBack::DestroySprite() {
  if (!_sprite) return;
  // The image is cleared only while it still shows this component's sprite; one set by other code
  // is left in place.
  if (_backgroundImage && _backgroundImage->sprite() == _sprite)
    _backgroundImage->SetSprite(nullptr);
  _sprite.reset();
}

void BackgroundBack::OnDestroy() { DestroySprite(); }

void BackgroundBack::SetRectSize(engine::Vec2 size) {
  if (!_backgroundImage) return;
  engine::ui::RectTransform* rt = _backgroundImage->rectTransform();
  // Sizing by axis gives the requested size whatever anchors SetAnchor has chosen, whereas a size
  // delta would be relative to them.
  rt->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Horizontal, size.x);
  rt->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Vertical, size.y);
}

}  // namespace common
