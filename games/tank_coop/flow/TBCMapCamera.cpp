/*
 * Each LateUpdate moves the camera over the followed tank, or leaves it where it stands when the
 * tank is unset or gone.
 */
#include "games/tank_coop/flow/TBCMapCamera.h"

#include "engine/GameObject.h"
#include "games/tank_coop/tank/TBCPlayerTank.h"

namespace tank_coop {

void TBCMapCamera::Follow(TBCPlayerTank* tank) { _tank = tank; }

void TBCMapCamera::LateUpdate() {
  if (!_tank) return;
  engine::Vec3 p = _tank->gameObject()->transform().Position();
  gameObject()->transform().SetPosition({p.x, p.y + height, p.z});
  gameObject()->transform().SetEulerAngles({90, 0, 0});
}

}  // namespace tank_coop
