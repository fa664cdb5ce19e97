#include "platform/content/ContentServices.h"

#include "engine/World.h"

namespace platform {

ContentServices& ContentServices::Of(engine::World& world) {
  return world.Service<ContentServices>();
}

}  // namespace platform
