#pragma once
#include <memory>
#include <string_view>

#include "engine/Event.h"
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
  void SetService(std::shared_ptr<IContentService> service);
  // The failures of whichever service is installed, now or later (the process-wide hook).
  engine::Event<const ContentOperation&, std::string_view>& OnException() { return _onException; }

  // Downloaded content lives in this folder of the files directory.
  static constexpr const char* kCacheFolder = "ContentCache";

 private:
  std::shared_ptr<IContentService> _service;
  engine::Connection _forward;
  engine::Event<const ContentOperation&, std::string_view> _onException;
};

}  // namespace platform
