/*
 * Collects fonts from the asset manager, tells listeners about them, and cuts label texts to a
 * width. The connection to the asset manager is tried in Awake, in Start and then on each Update
 * until it holds. Later loads and fonts that were already there both end in SetFontAsset, which
 * stores the font and raises the event that labels wait for.
 */
#include "ui/text/TMPAssetManager.h"

#include "engine/Log.h"
#include "engine/text/Utf8.h"
#include "engine/ui/RectTransform.h"
#include "frame/content/AssetManager.h"

namespace common {

void TMPAssetManager::Awake() {
  if (!CheckInstance()) return;
  ConnectAssetManager();
}

void TMPAssetManager::Start() { ConnectAssetManager(); }

// The asset manager may be built after this one; look for it until it is there.
void TMPAssetManager::Update() {
  if (!_assetManagerConnection.Connected()) ConnectAssetManager();
}

bool TMPAssetManager::ConnectAssetManager() {
  if (_assetManagerConnection.Connected()) return true;
  AssetManager* assets = AssetManager::Instance();
  if (!assets) return false;
  engine::Ref<TMPAssetManager> self(this);
  _assetManagerConnection = assets->OnFontAssetLoaded().Connect(
      [self](FontAssetType type, std::shared_ptr<FontAsset> font) {
        if (self) self->SetFontAsset(type, std::move(font));
      });
  // Fonts loaded before the subscription raised no call here, so they are fetched now. A type
  // missing from this list is picked up only if it loads later.
  for (FontAssetType type :
       {FontAssetType::NotoSansJP_Regular_SDF, FontAssetType::OdibeeSans_Regular_SDF,
        FontAssetType::GenJyuuGothic_Medium_SDF})
    if (auto font = assets->GetFontAsset(type)) SetFontAsset(type, font);
  return true;
}

void TMPAssetManager::SetFontAsset(FontAssetType type, std::shared_ptr<FontAsset> asset) {
  if (!asset) return;
  _tmpFontAsset.emplace(type, std::move(asset));
  _fontUpdateListener.Invoke();
}

void TMPAssetManager::SetSpriteAsset(SpriteAssetType type,
                                     std::shared_ptr<engine::render::Sprite> asset) {
  if (!asset) return;
  _tmpSpriteAsset.emplace(type, std::move(asset));
}

std::shared_ptr<FontAsset> TMPAssetManager::GetFontAsset(FontAssetType type) const {
  auto it = _tmpFontAsset.find(type);
  return it == _tmpFontAsset.end() ? nullptr : it->second;
}

std::shared_ptr<engine::render::Sprite> TMPAssetManager::GetSpriteAsset(
    SpriteAssetType type) const {
  auto it = _tmpSpriteAsset.find(type);
  return it == _tmpSpriteAsset.end() ? nullptr : it->second;
}

bool TMPAssetManager::IsExistsFontAsset(FontAssetType type) const {
  return _tmpFontAsset.count(type) > 0;
}

std::string TMPAssetManager::TextEllipsis(engine::ui::Text& label) const {
  label.ForceMeshUpdate();
  int n = label.characterCount();
  if (n <= 0) return "";
  std::u32string raw = engine::text::DecodeUtf8(label.text());
  // The smaller count keeps raw[i] in range when the label counts more characters than the text
  // decodes to.
  size_t count = std::min(static_cast<size_t>(n), raw.size());
  float width = label.rectTransform() ? label.rectTransform()->rect().width : 0;
  std::u32string result;
  for (size_t i = 0; i < count; ++i) {
    std::u32string probe = result;
    probe.push_back(raw[i]);
    // The probe holds the kept characters, this one and the next, so the cut comes one character
    // early. If "abc" fits and "abcd" does not, the check fails at i = 2 and the result is
    // "ab...".
    if (i + 1 < count) probe.push_back(raw[i + 1]);
    if (IsOverSize(width, GetPreferredWidth(label, engine::text::EncodeUtf8(probe)))) {
      std::string cut = engine::text::EncodeUtf8(result) + std::string(ELLIPSIS);
      engine::Log::Info("break:" + cut);
      return cut;
    }
    result.push_back(raw[i]);
  }
  return engine::text::EncodeUtf8(result);
}

float TMPAssetManager::GetPreferredWidth(const engine::ui::Text& label, std::string_view text) {
  return label.GetPreferredWidth(text);
}

bool TMPAssetManager::IsOverSize(float textBoxWidth, float preferredWidth) {
  // A text exactly as wide as the box still fits.
  return textBoxWidth < preferredWidth;
}

}  // namespace common
