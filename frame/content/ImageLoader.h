#pragma once
#include "engine/render/Sprite.h"
#include "frame/content/AddressableAssetLoader.h"
#include "frame/content/ContentAssets.h"

namespace common {

// Puts the sprite for the UI language into the object's image when the object wakes; the image
// stays hidden until then, and afterwards too when `_loadedOnEnable` is off.
class ImageLoader : public AddressableAssetLoader<engine::render::Sprite> {
 public:
  bool _loadedOnEnable = true;

 protected:
  void Awake() override;
};

}  // namespace common
