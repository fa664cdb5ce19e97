#pragma once
#include <cstdint>
#include <string>

#include "engine/Event.h"
#include "engine/physics3d/ICollisionHandler.h"
#include "games/tank_coop/tank/TBCTankBase.h"
#include "platform/realtime/NetworkView.h"

namespace tank_coop {

class TBCPlayerTurret;

// A team's tank: health, shots and the driver's grid steps; its shared changes are remote calls
// to every client, each checked against its sender.
class TBCPlayerTank : public TBCTankBase, public engine::physics3d::ICollisionHandler {
 public:
  static constexpr const char* kTemplate = "TBCPlayerTank";
  static constexpr const char* kProjectileTemplate = "TBCProjectile";

  int32_t MaxNumberOfShots() const { return _maxNumberOfShots; }
  void SetMaxNumberOfShots(int32_t n) { _maxNumberOfShots = n; }
  int32_t Health() const { return _health; }
  int32_t Shots() const { return _shots; }
  TBCPlayerTurret* Turret() const { return _turret.Get(); }

  // On the driver's client, once the tank was created.
  void Init(int32_t teamId, bool oneOperator);
  // Fires a projectile when there are shots and neither tank nor turret is turning.
  void Shot();
  void TakeDamage(int32_t projectileTeamId);
  // Claims a supply's shots for every client (the first claim of a supply counts).
  void ClaimSupply(int32_t shots, int32_t supplyViewId);
  void AttachTurret(TBCPlayerTurret* turret);
  void OnHoldButton(ControllType type) override;
  // The cell a destroyed tank comes back on: far from the tank of the team that hit it.
  GridPos ChooseRespawnCell(int32_t projectileTeamId) const;
  // On the tank's owner: touching a supply claims its shots.
  void OnTriggerEnter(engine::physics3d::Collider& other) override;

 protected:
  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;
  void OnInstantiated(platform::NetworkView& view) override;

 private:
  bool FromOwner(const platform::RpcInfo& info, const char* call) const;
  void RefreshShots();
  void RPCInit(int32_t teamId);
  void RPCOnFire();
  void RPCGetSupplyShots(int32_t shots, int32_t supplyViewId);
  void RPCTakeDamage(int32_t projectileTeamId);
  void RespawnRPC(GridPos cell, int32_t heading);
  void Respawn(int32_t projectileTeamId);

  int32_t _maxNumberOfShots = 5;
  int32_t _health = 1;
  int32_t _shots = 0;
  engine::Ref<TBCPlayerTurret> _turret;
  engine::Ref<engine::GameObject> _turretPart;
  engine::Ref<engine::GameObject> _mount;
  engine::Connection _turretAdded, _panelHold;
};

}  // namespace tank_coop
