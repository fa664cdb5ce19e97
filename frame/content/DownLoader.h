#pragma once
#include <memory>
#include <string>

#include "engine/Event.h"
#include "engine/Routine.h"
#include "platform/content/IContentService.h"

namespace common {

// The dependency download of one content key. Made by DownLoadManager::DownLoad, owned by the
// caller; Completed fires exactly once, when the download routine ends.
class DownLoader : public std::enable_shared_from_this<DownLoader> {
 public:
  enum class DownLoadStatus { None = 0, Succeeded = 1, Failed = 2 };

  DownLoader(std::string key, std::shared_ptr<platform::IContentService> service);

  const std::string& Key() const { return _key; }
  float DownLoadSize() const { return _downLoadSize; }
  DownLoadStatus Status() const { return _dlStatus; }
  bool Succeeded() const { return _dlStatus == DownLoadStatus::Succeeded; }
  bool Failed() const { return _dlStatus == DownLoadStatus::Failed; }
  // The download's progress while its operation is held, else 0.
  float PercentComplete() const;
  engine::Event<DownLoader&>& Completed() { return _completed; }
  // Releases the download operation to the content service; nothing when none is held.
  void ReleaseHandle();

  // The routine that DownLoadManager runs.
  engine::Routine DownLoad(bool autoReleaseHandle);

 private:
  std::string _key;
  std::shared_ptr<platform::IContentService> _service;
  float _downLoadSize = 0;
  engine::Event<DownLoader&> _completed;
  platform::ContentOperationPtr _handle;
  DownLoadStatus _dlStatus = DownLoadStatus::None;
};

}  // namespace common
