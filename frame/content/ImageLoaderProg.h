#pragma once
#include <functional>

#include "engine/render/Sprite.h"
#include "frame/content/AddressableAssetLoader.h"
#include "frame/content/ContentAssets.h"

namespace common {

// Loads the sprite for the UI language when asked, into the object's image when it has one.
class ImageLoaderProg : public AddressableAssetLoader<engine::render::Sprite> {
 public:
  // onComplete runs when the load has ended, whatever its outcome.
  void Load(std::function<void()> onComplete = {});
};

}  // namespace common
