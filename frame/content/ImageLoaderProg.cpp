/*
 * Hands the loaded sprite to the image, if any, and then reports the end.
 */
#include "frame/content/ImageLoaderProg.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"

namespace common {

void ImageLoaderProg::Load(std::function<void()> onComplete) {
  engine::Ref<ImageLoaderProg> self(this);
  LoadAsset([self, onComplete](std::shared_ptr<engine::render::Sprite> sprite) {
    // When the component is gone, onComplete is not called either.
    if (!self) return;
    if (auto* image = self->GetComponent<engine::ui::Image>()) image->SetSprite(std::move(sprite));
    if (onComplete) onComplete();
  });
}

}  // namespace common
