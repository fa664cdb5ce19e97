#pragma once
#include <cstdint>
#include <functional>

namespace engine {
class GameObject;
class World;
}  // namespace engine
namespace platform {
class NetworkView;
}

namespace tank_coop {

class TBCPlayerTank;

// Who may send the tank game's remote calls: the service stamps each call with its sender's
// actor number, and a call from anyone else is logged and dropped.
struct TBCSender {
  static bool IsViewOwner(const platform::NetworkView* view, int32_t sender);
  // The tank's owner, or the owner of a turret of the tank's team (its gunner).
  static bool IsOwnerOrTeamGunner(TBCPlayerTank& tank, int32_t sender);
  // The sender's room user id is in the team `teamId` of the team store.
  static bool IsPlayerOfTeam(engine::World& world, int32_t sender, int32_t teamId);
  static void Dropped(const char* call, int32_t sender);
  // The object's network view (added when missing) with "RPCInit" registered: the team id,
  // taken only from the view's owner.
  static platform::NetworkView* RegisterTeamInit(engine::GameObject* object,
                                                 std::function<void(int32_t)> init);
};

}  // namespace tank_coop
