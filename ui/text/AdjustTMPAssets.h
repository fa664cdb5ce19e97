#pragma once
#include <memory>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"
#include "ui/text/TMPAssetManager.h"

namespace common {

// Switches its label to the registered font for the display language, now and whenever a font
// is registered or the language changes.
class AdjustTMPAssets : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Text> _tmp;
  TMPAssetManager::SpriteAssetType _spriteAssetType = TMPAssetManager::SpriteAssetType::None;
  FontAssetType _fontAssetType = FontAssetType::None;     // the font for Japanese
  FontAssetType _fontAssetTypeEng = FontAssetType::None;  // other languages; None: the same

  void SetFontAsset();
  FontAssetType getFontAssetType() const;
  // The label has no sprite asset of its own yet: the one chosen is kept here.
  std::shared_ptr<engine::render::Sprite> SpriteAsset() const { return _spriteAsset; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Connection _fontUpdateConnection;
  engine::Connection _languageConnection;
  std::shared_ptr<engine::render::Sprite> _spriteAsset;
};

}  // namespace common
