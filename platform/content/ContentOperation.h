#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "platform/content/ContentCatalog.h"

namespace platform {

enum class ContentStatus { None, Succeeded, Failed };

const char* ContentStatusName(ContentStatus status);

// One loaded asset: its catalog entry and the file's bytes.
struct ContentAsset {
  ContentEntry entry;
  std::string bytes;
};

// One request to the content service (a size query, a dependency download or a load), shared by
// the service and its caller. It completes once, on the main thread, never inside the call that
// started it; after Release() it is no longer valid and holds no data.
class ContentOperation {
 public:
  enum class Kind { DownloadSize, Download, LoadAsset, LoadAssets };
  ContentOperation(Kind kind, std::string key) : _kind(kind), _key(std::move(key)) {}

  Kind GetKind() const { return _kind; }
  const std::string& Key() const { return _key; }
  bool IsDone() const { return _done; }
  bool IsValid() const { return !_released; }
  ContentStatus Status() const { return _status; }
  // 0..1; a finished download reads 1.
  float PercentComplete() const { return _percent; }
  int64_t DownloadedBytes() const { return _downloadedBytes; }
  int64_t TotalBytes() const { return _totalBytes; }
  // A size query's answer: the bytes still to download.
  int64_t Size() const { return _size; }
  const std::vector<ContentAsset>& Assets() const { return _assets; }
  const std::string& Error() const { return _error; }
  // Fires once when the operation ends.
  engine::Event<>& Completed() { return _completed; }

  // For services.
  void SetTotalBytes(int64_t total) { _totalBytes = total; }
  void AddDownloadedBytes(int64_t bytes);
  void SetProgress(float percent) { _percent = percent; }
  void SetSize(int64_t size) { _size = size; }
  void AddAsset(ContentAsset asset) { _assets.push_back(std::move(asset)); }
  void Succeed();
  void Fail(std::string error);
  void Release();
  void SetAutoRelease(bool on) { _autoRelease = on; }

 private:
  void Finish(ContentStatus status);

  Kind _kind;
  std::string _key;
  bool _done = false;
  bool _released = false;
  bool _autoRelease = false;
  ContentStatus _status = ContentStatus::None;
  float _percent = 0;
  int64_t _downloadedBytes = 0;
  int64_t _totalBytes = 0;
  int64_t _size = 0;
  std::vector<ContentAsset> _assets;
  std::string _error;
  engine::Event<> _completed;
};

using ContentOperationPtr = std::shared_ptr<ContentOperation>;

}  // namespace platform
