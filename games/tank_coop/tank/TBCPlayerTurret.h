#pragma once
#include <functional>

#include "engine/Event.h"
#include "games/tank_coop/tank/TBCTankBase.h"

namespace tank_coop {

class TBCPlayerTank;

// A team's turret: the gunner turns it a quarter at a time and fires its tank's gun.
class TBCPlayerTurret : public TBCTankBase {
 public:
  static constexpr const char* kTemplate = "TBCPlayerTurret";
  using AttachListener = std::function<void(TBCPlayerTank*)>;

  // On the turret's creator.
  void Init(int32_t teamId, AttachListener onAttach, bool controllable);
  void AttachTank(TBCPlayerTank* tank);
  void OnClickShot();
  TBCPlayerTank* Tank() const { return _tank.Get(); }
  bool IsControllable() const { return _controllable; }

 protected:
  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void RPCInit(int32_t teamId);

  engine::Ref<TBCPlayerTank> _tank;
  bool _controllable = false;
  AttachListener _onAttach;
  engine::Connection _tankAdded, _panelHold, _panelShot;
};

}  // namespace tank_coop
