/*
 * Starts downloads as routines of this manager and passes on the content service's exceptions.
 * From Start to OnDestroy a hook on the world's content services feeds Handler, which logs the
 * text and then calls the error callback if one is set.
 */
#include "frame/content/DownLoadManager.h"

#include "engine/Log.h"
#include "frame/content/ContentSource.h"
#include "platform/content/ContentServices.h"

namespace common {

std::shared_ptr<DownLoader> DownLoadManager::DownLoad(const std::string& key,
                                                      bool autoReleaseHandle) {
  auto downLoader = std::make_shared<DownLoader>(key, ContentSource::Service());
  StartRoutine(downLoader->DownLoad(autoReleaseHandle));
  return downLoader;
}

void DownLoadManager::Handler(const platform::ContentOperation& operation,
                              std::string_view exception) {
  engine::Log::Warning("DownLoad Exception e:" + std::string(exception));
  if (_onError) _onError(operation);
}

void DownLoadManager::Start() {
  _exceptionHook = platform::ContentServices::Of(world()).OnException().Connect(
      [this](const platform::ContentOperation& op, std::string_view e) { Handler(op, e); });
}

// The hook's lambda holds a bare `this`, so it must be cut before the manager goes.
void DownLoadManager::OnDestroy() { _exceptionHook.Disconnect(); }

}  // namespace common
