/*
 * Hides the image, then loads the sprite and puts it in, provided the component still exists when
 * the load ends.
 */
#include "frame/content/ImageLoader.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"

namespace common {

void ImageLoader::Awake() {
  if (auto* image = GetComponent<engine::ui::Image>()) image->SetEnabled(false);
  engine::Ref<ImageLoader> self(this);
  LoadAsset([self](std::shared_ptr<engine::render::Sprite> sprite) {
    if (!self) return;
    // Looked up afresh, since the image may have gone during the load.
    auto* image = self->GetComponent<engine::ui::Image>();
    if (!image) return;
    if (self->_loadedOnEnable) image->SetEnabled(true);
    image->SetSprite(std::move(sprite));
  });
}

}  // namespace common
