/*
 * Picks a font type from the display language and puts the registered font on the label. Awake
 * does this once, then subscribes SetFontAsset to font registrations and language changes, so a
 * font that arrives late still reaches the label. A material preset on the same object is applied
 * after the font.
 */
#include "ui/text/AdjustTMPAssets.h"

#include "engine/GameObject.h"
#include "ui/text/AdjustMaterialPreset.h"
#include "ui/text/DeviceLanguage.h"
#include "ui/text/TranslationManager.h"

namespace common {

void AdjustTMPAssets::Awake() {
  TMPAssetManager* manager = TMPAssetManager::Instance();
  // Without the manager nothing gets subscribed, so it has to exist before this object wakes.
  if (!manager) return;
  SetFontAsset();
  engine::Ref<AdjustTMPAssets> self(this);
  _fontUpdateConnection = manager->FontUpdateListener().Connect([self] {
    if (self) self->SetFontAsset();
  });
  if (TranslationManager* translation = TranslationManager::Instance())
    _languageConnection = translation->OnLanguageChanged().Connect([self] {
      if (self) self->SetFontAsset();
    });
}

void AdjustTMPAssets::OnDestroy() {
  _fontUpdateConnection.Disconnect();
  _languageConnection.Disconnect();
}

FontAssetType AdjustTMPAssets::getFontAssetType() const {
  TranslationManager* translation = TranslationManager::Instance();
  SystemLanguage language = translation ? translation->Language() : DeviceLanguage::Current();
  bool japanese = language == SystemLanguage::Japanese;
  // With _fontAssetTypeEng left at None, an English display gets the Japanese font type.
  if (!japanese && _fontAssetTypeEng != FontAssetType::None) return _fontAssetTypeEng;
  return _fontAssetType;
}

void AdjustTMPAssets::SetFontAsset() {
  if (!_tmp) _tmp = GetComponent<engine::ui::Text>();
  if (!_tmp) return;
  TMPAssetManager* manager = TMPAssetManager::Instance();
  if (!manager) return;
  if (auto font = manager->GetFontAsset(getFontAssetType())) {
    _tmp->SetFont(font->name);
    if (auto* preset = GetComponent<AdjustMaterialPreset>()) preset->SetFontMaterial(*_tmp);
  }
  if (auto sprite = manager->GetSpriteAsset(_spriteAssetType)) _spriteAsset = sprite;
}

}  // namespace common
