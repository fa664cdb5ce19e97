/*
 * Gets a ShareController from the template or builds one, and returns it without waiting for the
 * background, which is set later by the load's callback.
 */
#include "ui/share/ResultShare.h"

#include <utility>

#include "engine/GameObject.h"
#include "frame/content/AssetManager.h"
#include "frame/scenes/BackgroundManager.h"

namespace common {

ShareController* MakeResultShare(const std::string& background, std::function<void()> onLoaded) {
  engine::GameObject* go = AssetManager::InstantiateByName("ShareController", nullptr);
  ShareController* share = go ? go->GetComponent<ShareController>() : nullptr;
  if (!share) share = ShareController::Create(nullptr);
  if (!share) return nullptr;
  engine::Ref<ShareController> ref(share);
  // Without a BackgroundManager no load starts, and onLoaded is not called.
  if (BackgroundManager* manager = BackgroundManager::Instance())
    manager->LoadAsyncTexture(background, [ref, onLoaded = std::move(onLoaded)](
                                              const engine::render::TexturePtr& texture) {
      // The controller may be destroyed before the load ends; then, or without a texture, onLoaded
      // is skipped too.
      if (!ref || !texture) return;
      ref->SetBackgroundTexture(texture, true);
      ref->SetBackgroundAnchor(AnchorPresets::StretchAll);
      ref->SetBackgroundImageType(engine::ui::Image::Type::Tiled);
      if (onLoaded) onLoaded();
    });
  return share;
}

}  // namespace common
