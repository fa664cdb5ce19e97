#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Event.h"
#include "engine/Log.h"
#include "frame/content/AssetObject.h"
#include "frame/content/ContentAssets.h"
#include "frame/content/FontAssetType.h"
#include "frame/content/ResourceLoader.h"
#include "frame/scenes/SingletonMonoBehaviour.h"
#include "frame/scenes/Template.h"

namespace common {

// The resident registry of what the games load by label (templates, sounds) and of their fonts.
// Nothing loaded is released during the run.
class AssetManager : public SingletonMonoBehaviour<AssetManager> {
 public:
  AssetManager();

  // Loads every asset of the label that is a T; on success the label's list is replaced by the
  // new one (keeping the label's place in the load order) and onComplete runs. A failure calls
  // only onFailed, when given.
  template <class T>
  void LoadAssetByLabel(const std::string& label, std::function<void()> onComplete,
                        std::function<void()> onFailed = {}) {
    engine::Ref<AssetManager> self(this);
    ResourceLoader::LoadAssetObjectsAsync<T>(
        label,
        [self, label, onComplete](std::vector<AssetObject> objects) {
          if (!self) return;
          self->StoreLabel(label, std::move(objects));
          if (onComplete) onComplete();
        },
        std::move(onFailed));
  }

  // The label's own list; null for a label never loaded.
  const std::vector<AssetObject>* GetAssetsByLabel(const std::string& label) const;
  // The label's objects that are T, in order; none for a label never loaded.
  template <class T>
  std::optional<std::vector<std::shared_ptr<T>>> GetAssetsByLabel(const std::string& label) const {
    const std::vector<AssetObject>* list = GetAssetsByLabel(label);
    if (!list) return std::nullopt;
    std::vector<std::shared_ptr<T>> out;
    for (const auto& o : *list)
      if (auto t = o.As<T>()) out.push_back(std::move(t));
    return out;
  }
  // In label load order, each label's first object of that name, when it is a template.
  TemplatePtr GetAssetByName(const std::string& name) const;
  // The loaded template of that name under `parent`; before the content has loaded (or when it
  // lacks the name) the registered builder of that name, since templates only name our own
  // builders. Null when neither exists.
  static engine::GameObject* InstantiateByName(const std::string& name, engine::GameObject* parent);

  // Loads the fonts one after another, then calls onComplete. A font that fails to load is
  // skipped with a warning (the labels fall back to the default face), so the caller still goes on.
  void LoadTmpFont(std::vector<FontAssetType> types, std::function<void()> onComplete);
  // Fonts loaded so far, and each new one as it arrives (the font registry listens here).
  std::shared_ptr<FontAsset> GetFontAsset(FontAssetType type) const;
  engine::Event<FontAssetType, std::shared_ptr<FontAsset>>& OnFontAssetLoaded() {
    return _onFontAssetLoaded;
  }

  const std::map<FontAssetType, std::string>& TmpNameDict() const { return _tmpNameDict; }

 private:
  void StoreLabel(const std::string& label, std::vector<AssetObject> objects);
  engine::Routine loadTmpFontRoutine(std::vector<FontAssetType> types,
                                     std::function<void()> onComplete);

  std::vector<std::pair<std::string, std::vector<AssetObject>>> _assetsDict;  // first-load order
  std::map<FontAssetType, std::string> _tmpNameDict;
  std::map<FontAssetType, std::shared_ptr<FontAsset>> _fontAssets;
  engine::Event<FontAssetType, std::shared_ptr<FontAsset>> _onFontAssetLoaded;
};

}  // namespace common
