#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "frame/content/AssetObject.h"
#include "frame/content/ContentSource.h"
#include "frame/util/Util.h"

namespace common {

// Base of components whose asset exists once per UI language: loads the address `_fileName`
// + "_ja" or "_en" and hands the asset on. The load's operation is kept and released with the
// component; a load that ends after the component is gone is dropped.
template <class T>
class AddressableAssetLoader : public engine::Behaviour {
 public:
  std::string _fileName;

 protected:
  // onComplete gets the asset, or null when the load failed.
  void LoadAsset(std::function<void(std::shared_ptr<T>)> onComplete) {
    std::string address = _fileName + "_" + Util::LanguageToTranslationKey();
    auto service = ContentSource::Service();
    auto op = service->LoadAsset(address);
    _loading = op->Completed().Connect([this, op, onComplete] {
      _handle = op;
      std::shared_ptr<T> asset;
      if (op->Status() == platform::ContentStatus::Succeeded && !op->Assets().empty())
        asset = AssetDecode<T>::From(op->Assets().front());
      if (onComplete) onComplete(std::move(asset));
    });
  }

  void OnDestroy() override {
    _loading.Disconnect();
    if (_handle && _handle->IsValid()) ContentSource::Service()->Release(_handle);
  }

 private:
  platform::ContentOperationPtr _handle;
  engine::Connection _loading;
};

}  // namespace common
