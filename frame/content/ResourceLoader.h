#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/content/AssetObject.h"
#include "frame/content/ContentAssets.h"  // how pictures, sounds, fonts and texts decode

// Loads single assets, or every asset of a label, from the content service of the current
// player. Each load runs as a routine and calls onComplete only when it succeeded; onFailed,
// when given, hears of a failure (a missing address or label, a file that cannot be fetched,
// or no asset of the wanted type). Loaded assets stay loaded for the run.
class ResourceLoader {
 public:
  template <class T>
  static void LoadAssetAsync(const std::string& path,
                             std::function<void(std::shared_ptr<T>)> onComplete,
                             std::function<void()> onFailed = {}) {
    Start(
        path, false,
        [onComplete](const platform::ContentOperation& op) {
          for (const auto& asset : op.Assets())
            if (auto t = AssetDecode<T>::From(asset)) {
              if (onComplete) onComplete(std::move(t));
              return true;
            }
          return false;
        },
        std::move(onFailed));
  }

  // Every asset of the label that loads as a T, as named objects, in the service's order.
  template <class T>
  static void LoadAssetObjectsAsync(const std::string& label,
                                    std::function<void(std::vector<AssetObject>)> onComplete,
                                    std::function<void()> onFailed = {}) {
    Start(
        label, true,
        [onComplete](const platform::ContentOperation& op) {
          std::vector<AssetObject> out;
          for (const auto& asset : op.Assets())
            if (auto t = AssetDecode<T>::From(asset))
              out.push_back(AssetObject::Of<T>(asset.entry.name, std::move(t)));
          if (onComplete) onComplete(std::move(out));
          return true;
        },
        std::move(onFailed));
  }

  template <class T>
  static void LoadAssetsAsync(const std::string& label,
                              std::function<void(std::vector<std::shared_ptr<T>>)> onComplete,
                              std::function<void()> onFailed = {}) {
    LoadAssetObjectsAsync<T>(
        label,
        [onComplete](std::vector<AssetObject> objects) {
          std::vector<std::shared_ptr<T>> out;
          for (const auto& o : objects) out.push_back(o.As<T>());
          if (onComplete) onComplete(std::move(out));
        },
        std::move(onFailed));
  }

 private:
  // Runs the load; `deliver` turns a succeeded operation into the caller's values and says
  // whether there was one.
  static void Start(std::string address, bool label,
                    std::function<bool(const platform::ContentOperation&)> deliver,
                    std::function<void()> onFailed);
};
