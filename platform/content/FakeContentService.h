#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/content/IContentService.h"

namespace boost::asio {
class io_context;
}

namespace platform {

// In-process content service for tests: keys, labels and addresses are scripted, operations
// complete on the next poll of the io_context (downloads can be held and stepped by hand), and
// every call is recorded.
class FakeContentService final : public IContentService {
 public:
  explicit FakeContentService(boost::asio::io_context& io);
  ~FakeContentService() override;

  // A key whose dependencies still need `size` bytes (0: already on the device).
  void SetDownloadSize(const std::string& key, int64_t size) { _sizes[key] = size; }
  void AddLabelAsset(const std::string& label, ContentAsset asset) {
    _labels[label].push_back(std::move(asset));
  }
  void AddAddress(const std::string& address, ContentAsset asset) {
    _addresses[address] = std::move(asset);
  }
  // Makes the size query, the download or the load of this key, label or address fail.
  void FailSizeQuery(const std::string& key) { _failSize.insert(key); }
  void FailDownload(const std::string& key) { _failDownload.insert(key); }
  void FailLoad(const std::string& labelOrAddress) { _failLoad.insert(labelOrAddress); }
  // Held downloads stay running until the test finishes them.
  void HoldDownloads(bool hold) { _hold = hold; }
  ContentOperationPtr HeldDownload() const { return _held; }
  void FinishHeldDownload(bool succeeded);
  // Every call as "size:K", "download:K", "load:A", "labels:L", "release:K", in call order.
  const std::vector<std::string>& Calls() const { return _calls; }

  ContentOperationPtr GetDownloadSize(const std::string& key) override;
  ContentOperationPtr DownloadDependencies(const std::string& key, bool autoReleaseHandle) override;
  ContentOperationPtr LoadAsset(const std::string& address) override;
  ContentOperationPtr LoadAssets(const std::string& label) override;
  void Release(const ContentOperationPtr& operation) override;

 private:
  void Post(std::function<void()> step);
  void Fail(const ContentOperationPtr& op, const std::string& text);

  boost::asio::io_context& _io;
  std::map<std::string, int64_t> _sizes;
  std::map<std::string, std::vector<ContentAsset>> _labels;
  std::map<std::string, ContentAsset> _addresses;
  std::set<std::string> _failSize, _failDownload, _failLoad;
  bool _hold = false;
  ContentOperationPtr _held;
  std::vector<std::string> _calls;
  std::shared_ptr<bool> _alive;
};

}  // namespace platform
