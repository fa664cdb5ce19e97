#pragma once
#include <string>

#include "engine/Math.h"

namespace engine {
class GameObject;
}

namespace platform {

// The app's source of networked objects: the room client asks it for every object it creates
// or destroys, on every client. A new object comes back inactive; the client activates it once
// its network view is set up.
class RoomObjectPool {
 public:
  virtual ~RoomObjectPool() = default;
  // None when there is no template of that name (the object is then not created).
  virtual engine::GameObject* Instantiate(const std::string& prefabName, engine::Vec3 position,
                                          engine::Vec3 rotation) = 0;
  virtual void Destroy(engine::GameObject* object) = 0;
};

}  // namespace platform
