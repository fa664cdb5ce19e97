#pragma once
#include <string>
#include <string_view>

#include "engine/Event.h"
#include "platform/content/ContentOperation.h"

namespace platform {

// Content bundles addressed by key (a download's dependencies), label (a group of assets) and
// address (one asset). Every operation completes later on the main thread, never inside the call.
class IContentService {
 public:
  virtual ~IContentService() = default;

  // Bytes of the key's dependencies that are not on the device yet.
  virtual ContentOperationPtr GetDownloadSize(const std::string& key) = 0;
  // Fetches the key's missing dependencies; progress rises while bytes arrive.
  virtual ContentOperationPtr DownloadDependencies(const std::string& key,
                                                   bool autoReleaseHandle) = 0;
  // One asset by address, or every asset of a label in catalog order; missing files are fetched.
  virtual ContentOperationPtr LoadAsset(const std::string& address) = 0;
  virtual ContentOperationPtr LoadAssets(const std::string& label) = 0;
  virtual void Release(const ContentOperationPtr& operation) {
    if (operation) operation->Release();
  }

  // Every failure of an operation, with its text (the service's exception hook).
  engine::Event<const ContentOperation&, std::string_view>& OnException() { return _onException; }

 protected:
  void ReportException(const ContentOperation& operation, std::string_view text) {
    _onException.Invoke(operation, text);
  }

 private:
  engine::Event<const ContentOperation&, std::string_view> _onException;
};

}  // namespace platform
