/*
 * Keeps loaded assets in a list of labels and answers lookups by label or object name from it.
 * LoadAssetByLabel ends in StoreLabel, which fills the list that the lookups read. Fonts take a
 * separate path: a routine loads them through ResourceLoader, stores each in a map and then
 * announces it. InstantiateByName tries the loaded templates first and the registered builders
 * second.
 */
#include "frame/content/AssetManager.h"

namespace common {

AssetManager::AssetManager()
    : _tmpNameDict{{FontAssetType::NotoSansJP_Regular_SDF, "NotoSansJP-Regular SDF"},
                   {FontAssetType::OdibeeSans_Regular_SDF, "OdibeeSans-Regular SDF"},
                   {FontAssetType::GenJyuuGothic_Medium_SDF, "GenJyuuGothic-Medium SDF"}} {}

// A pointer got from GetAssetsByLabel must not be kept across this call: a reload replaces the
// list's contents, and a new label can make the outer vector reallocate and move every list.
void AssetManager::StoreLabel(const std::string& label, std::vector<AssetObject> objects) {
  std::vector<AssetObject> list;
  for (auto& o : objects) {
    engine::Log::Info("loaded asset:" + o.Name());
    list.push_back(std::move(o));
  }
  // Overwriting in place keeps the search order of GetAssetByName: after loading "a", "b" and "a"
  // again, "a" is still asked first.
  for (auto& [name, existing] : _assetsDict)
    if (name == label) {
      existing = std::move(list);
      return;
    }
  _assetsDict.emplace_back(label, std::move(list));
}

const std::vector<AssetObject>* AssetManager::GetAssetsByLabel(const std::string& label) const {
  for (const auto& [name, list] : _assetsDict)
    if (name == label) return &list;
  return nullptr;
}

TemplatePtr AssetManager::GetAssetByName(const std::string& name) const {
  for (const auto& [label, list] : _assetsDict)
    for (const auto& o : list)
      if (o.Name() == name) {
        if (auto t = o.As<Template>()) return t;
        break;  // this label's object of that name is no template: try the next label
      }
  return nullptr;
}

std::shared_ptr<FontAsset> AssetManager::GetFontAsset(FontAssetType type) const {
  auto it = _fontAssets.find(type);
  return it == _fontAssets.end() ? nullptr : it->second;
}

void AssetManager::LoadTmpFont(std::vector<FontAssetType> types, std::function<void()> onComplete) {
  StartRoutine(loadTmpFontRoutine(std::move(types), std::move(onComplete)));
}

engine::Routine AssetManager::loadTmpFontRoutine(std::vector<FontAssetType> types,
                                                 std::function<void()> onComplete) {
  for (FontAssetType type : types) {
    auto it = _tmpNameDict.find(type);
    // A type without an entry, such as None, is passed over without a warning.
    if (it == _tmpNameDict.end()) continue;
    // The load runs as a routine of the world, not of this manager, so its callbacks share a heap
    // flag instead of pointing into this coroutine.
    auto done = std::make_shared<bool>(false);
    engine::Ref<AssetManager> self(this);
    std::string address = it->second;
    ResourceLoader::LoadAssetAsync<FontAsset>(
        address,
        [self, type, done](std::shared_ptr<FontAsset> font) {
          *done = true;
          if (!self) return;
          // Stored before the event fires, so a listener that calls GetFontAsset already finds the
          // font.
          self->_fontAssets[type] = font;
          self->_onFontAssetLoaded.Invoke(type, font);
        },
        [done, address] {
          *done = true;
          engine::Log::Warning("font load failed:" + address);
        });
    // Either callback sets the flag, so a failed font ends the wait too and the loop moves on.
    engine::WaitUntil loaded{[done] { return *done; }};
    co_await loaded;
  }
  if (onComplete) onComplete();
}

engine::GameObject* AssetManager::InstantiateByName(const std::string& name,
                                                    engine::GameObject* parent) {
  if (auto* assets = Instance())
    if (TemplatePtr asset = assets->GetAssetByName(name)) return asset->Instantiate(parent);
  if (!TemplateRegistry::Has(name)) return nullptr;
  return Template(name, name).Instantiate(parent);
}

}  // namespace common
