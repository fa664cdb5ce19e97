#pragma once
#include <memory>

#include "platform/content/IContentService.h"

namespace engine {
class World;
}

namespace platform {

// The content service slot of one player instance; empty until start-up or a test fills it.
class ContentServices {
 public:
  static ContentServices& Of(engine::World& world);

  const std::shared_ptr<IContentService>& Service() const { return _service; }
  void SetService(std::shared_ptr<IContentService> service) { _service = std::move(service); }

  // Downloaded content lives in this folder of the files directory.
  static constexpr const char* kCacheFolder = "ContentCache";

 private:
  std::shared_ptr<IContentService> _service;
};

}  // namespace platform
