#pragma once
#include <cstdint>

#include "engine/Routine.h"
#include "engine/physics3d/ICollisionHandler.h"
#include "platform/realtime/RoomBehaviour.h"

namespace platform {
class NetworkView;
}

namespace tank_coop {

// A shot: pushed once along its forward direction, it hits whatever it touches first; its owner
// applies the damage and takes it away for every client.
class TBCProjectile : public platform::RoomBehaviour, public engine::physics3d::ICollisionHandler {
 public:
  static constexpr double kLifetimeSeconds = 60;

  float force = 500;
  int32_t TeamId() const { return _teamId; }
  // On the projectile's creator.
  void Init(int32_t teamId);
  platform::NetworkView* View();
  void OnCollisionEnter(const engine::physics3d::Collision& collision) override;

 protected:
  void Awake() override;
  void OnDestroy() override { _lifetime.Stop(); }

 private:
  void RPCInit(int32_t teamId);
  void Remove();

  int32_t _teamId = 0;
  bool _hit = false;
  engine::RoutineHandle _lifetime;
};

}  // namespace tank_coop
