#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Event.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"
#include "frame/content/ContentAssets.h"
#include "frame/content/FontAssetType.h"
#include "frame/scenes/SingletonMonoBehaviour.h"

namespace common {

// The resident registry of the font assets (and emoji sprite assets) that labels switch to.
// It takes each font the asset manager loads; the first registration of a type wins.
class TMPAssetManager : public SingletonMonoBehaviour<TMPAssetManager> {
 public:
  using FontAssetType = common::FontAssetType;
  enum class SpriteAssetType { None = 0, Emoji_google_apple = 1 };
  static constexpr std::string_view ELLIPSIS = "...";

  void SetFontAsset(FontAssetType type, std::shared_ptr<FontAsset> asset);
  void SetSpriteAsset(SpriteAssetType type, std::shared_ptr<engine::render::Sprite> asset);
  std::shared_ptr<FontAsset> GetFontAsset(FontAssetType type) const;
  std::shared_ptr<engine::render::Sprite> GetSpriteAsset(SpriteAssetType type) const;
  bool IsExistsFontAsset(FontAssetType type) const;

  // Raised after each font registration (also when the type was registered already).
  engine::Event<>& FontUpdateListener() { return _fontUpdateListener; }

  // The label's text cut, character by character, to what fits its width with "..." appended.
  std::string TextEllipsis(engine::ui::Text& label) const;
  static float GetPreferredWidth(const engine::ui::Text& label, std::string_view text);
  static bool IsOverSize(float textBoxWidth, float preferredWidth);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  // Takes the fonts the asset manager has and will load; false while there is none.
  bool ConnectAssetManager();

  std::map<SpriteAssetType, std::shared_ptr<engine::render::Sprite>> _tmpSpriteAsset;
  std::map<FontAssetType, std::shared_ptr<FontAsset>> _tmpFontAsset;
  engine::Event<> _fontUpdateListener;
  engine::Connection _assetManagerConnection;
};

}  // namespace common
