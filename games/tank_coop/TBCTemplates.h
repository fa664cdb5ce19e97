#pragma once
#include <cstdint>

namespace engine {
class GameObject;
}

namespace tank_coop {

// The tank game's templates, drawn in code from boxes: floor and wall tiles, tank (team
// colours, a turret part with its barrel and the projectile mount), turret, projectile and the
// shot supply. Repeated calls change nothing.
void RegisterTankTemplates();

struct TBCPlayerTankLook {
  static void UseTeamColour(engine::GameObject* tank, int32_t teamId);
  // Puts the object and everything under it on a rendering layer.
  static void SetLayer(engine::GameObject* object, int32_t layer);
};

}  // namespace tank_coop
