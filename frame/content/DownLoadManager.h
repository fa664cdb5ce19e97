#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/Event.h"
#include "frame/content/DownLoader.h"
#include "frame/scenes/SingletonMonoBehaviour.h"

namespace common {

// Starts content downloads by key and logs the content service's failures while it lives.
class DownLoadManager : public SingletonMonoBehaviour<DownLoadManager> {
 public:
  // Returns at once; the download runs as a routine of this manager, so a Completed listener
  // added right after the call is never too late.
  std::shared_ptr<DownLoader> DownLoad(const std::string& key, bool autoReleaseHandle);

  std::function<void(const platform::ContentOperation&)>& OnError() { return _onError; }
  void SetOnError(std::function<void(const platform::ContentOperation&)> onError) {
    _onError = std::move(onError);
  }

  void Handler(const platform::ContentOperation& operation, std::string_view exception);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  std::function<void(const platform::ContentOperation&)> _onError;
  engine::Connection _exceptionHook;
};

}  // namespace common
