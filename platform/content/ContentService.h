#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/content/ContentCache.h"
#include "platform/content/ContentCatalog.h"
#include "platform/content/IContentService.h"
#include "platform/net/HttpClient.h"

namespace boost::asio {
class io_context;
}

namespace platform {

struct ContentServiceSettings {
  std::string packageDir;  // the content folder inside the package (holds catalog.json)
  std::string contentUrl;  // empty: content is read from the package folder
  std::string cacheDir;    // where downloaded files are kept
};

// The content service of the player. With a content URL, a key's or label's files that are not
// in the cache are fetched over HTTP (content URL + "/" + catalog path), checked against the
// catalog's size and written atomically into the cache; loads then read the cache. Without one,
// everything is already in the package: sizes are 0 and loads read the package folder.
// Progress counts whole files as they arrive.
class ContentService final : public IContentService {
 public:
  // `http` may be null when there is no content URL.
  ContentService(boost::asio::io_context& io, ContentServiceSettings settings,
                 std::shared_ptr<HttpClient> http = nullptr);
  ~ContentService() override;

  ContentOperationPtr GetDownloadSize(const std::string& key) override;
  ContentOperationPtr DownloadDependencies(const std::string& key, bool autoReleaseHandle) override;
  ContentOperationPtr LoadAsset(const std::string& address) override;
  ContentOperationPtr LoadAssets(const std::string& label) override;

  const ContentServiceSettings& Settings() const { return _settings; }
  const ContentCatalog* Catalog() const { return _catalog ? &*_catalog : nullptr; }
  bool Remote() const { return !_settings.contentUrl.empty(); }

 private:
  struct Job;
  void Post(std::function<void()> step);
  void Fail(const ContentOperationPtr& op, const std::string& text);
  // Fetches the entries missing from the cache one after another, then calls done.
  void FetchMissing(std::shared_ptr<Job> job);
  void FinishLoad(const ContentOperationPtr& op, const std::vector<const ContentEntry*>& entries);
  std::string SourcePath(const ContentEntry& entry) const;

  boost::asio::io_context& _io;
  ContentServiceSettings _settings;
  std::shared_ptr<HttpClient> _http;
  ContentCache _cache;
  std::optional<ContentCatalog> _catalog;
  std::string _catalogError;
  std::shared_ptr<bool> _alive;
};

}  // namespace platform
