/*
 * Downloads what one content key depends on, in two steps: ask for the size, then fetch only if
 * something is left to fetch. The outcome goes into the status, and Completed fires last.
 */
#include "frame/content/DownLoader.h"

#include "engine/Log.h"

namespace common {

DownLoader::DownLoader(std::string key, std::shared_ptr<platform::IContentService> service)
    : _key(std::move(key)), _service(std::move(service)) {}

float DownLoader::PercentComplete() const {
  return _handle && _handle->IsValid() ? _handle->PercentComplete() : 0.0f;
}

void DownLoader::ReleaseHandle() {
  if (!_handle || !_handle->IsValid()) return;
  if (_service) _service->Release(_handle);
  // Dropping the handle makes a second call do nothing and sets PercentComplete back to 0.
  _handle.reset();
}

engine::Routine DownLoader::DownLoad(bool autoReleaseHandle) {
  auto self = shared_from_this();  // the routine keeps its downloader alive
  const std::string tag = "[DownLoader][" + _key + "]";
  auto size = _service->GetDownloadSize(_key);
  engine::WaitUntil sized{[size] { return size->IsDone(); }};
  co_await sized;
  if (size->Status() != platform::ContentStatus::Succeeded) {
    engine::Log::Info("<color=yellow>" + tag + "[GetDownloadSize] Failed</color>");
    _dlStatus = DownLoadStatus::Failed;
  } else {
    engine::Log::Info("<color=lime>" + tag + "[GetDownloadSize] Succeeded</color>:" +
                      std::to_string(size->Size()) + " KB");
    _downLoadSize = static_cast<float>(size->Size());
    _service->Release(size);
    // A size of 0 means nothing needs fetching: the status becomes Succeeded with no operation
    // held, so PercentComplete stays 0 even though the download counts as done.
    if (size->Size() > 0) {
      _handle = _service->DownloadDependencies(_key, autoReleaseHandle);
      // The wait uses its own copy because ReleaseHandle may clear `_handle` while the routine is
      // suspended.
      auto op = _handle;
      engine::WaitUntil downloaded{[op] { return op->IsDone(); }};
      co_await downloaded;
      engine::Log::Info("<color=lime>" + tag + "[DownloadDependenciesAsync]</color>:" +
                        platform::ContentStatusName(op->Status()));
      _dlStatus = op->Status() == platform::ContentStatus::Succeeded ? DownLoadStatus::Succeeded
                                                                     : DownLoadStatus::Failed;
    } else {
      engine::Log::Info("<color=lime>" + tag + " DL済</color>");
      _dlStatus = DownLoadStatus::Succeeded;
    }
  }
  // Each branch above has set the status by now, so listeners can read Succeeded or Failed from
  // the argument.
  _completed.Invoke(*this);
}

}  // namespace common
