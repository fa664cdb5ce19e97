#pragma once
#include <string>

#include "platform/realtime/RoomBehaviour.h"
#include "platform/realtime/RoomObjectPool.h"

namespace common {

// The room service's source of networked objects: every object it creates by template name
// comes from the downloaded templates (or the builder of that name), inactive until the service
// has set up its view.
class PhotonMyPrefabPool : public platform::RoomBehaviour, public platform::RoomObjectPool {
 public:
  engine::GameObject* Instantiate(const std::string& prefabName, engine::Vec3 position,
                                  engine::Vec3 rotation) override;
  void Destroy(engine::GameObject* object) override;

 protected:
  void Start() override;
  void OnDestroy() override;
};

}  // namespace common
