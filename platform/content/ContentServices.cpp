/*
 * Hands out the world's service slot and passes the installed service's failures on to one lasting
 * event, so listeners need not reconnect after a swap.
 */
#include "platform/content/ContentServices.h"

#include "engine/World.h"

namespace platform {

ContentServices& ContentServices::Of(engine::World& world) {
  return world.Service<ContentServices>();
}

void ContentServices::SetService(std::shared_ptr<IContentService> service) {
  // Cut first, so a replaced service no longer reports here.
  _forward.Disconnect();
  _service = std::move(service);
  if (_service)
    _forward = _service->OnException().Connect(
        [this](const ContentOperation& op, std::string_view e) { _onException.Invoke(op, e); });
}

}  // namespace platform
