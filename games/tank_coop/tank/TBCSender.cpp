/*
 * Decides whether the actor that sent a remote call may make it, and logs the calls that are
 * turned away. The checks compare the sender's actor number with a view's owner or look up the
 * sender's team in the room data. RegisterTeamInit builds the first check into the RPCInit handler
 * shared by turrets and projectiles.
 */
#include "games/tank_coop/tank/TBCSender.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "games/tank_coop/field/TBCTankManager.h"
#include "games/tank_coop/tank/TBCPlayerTank.h"
#include "games/tank_coop/tank/TBCPlayerTurret.h"
#include "platform/realtime/NetworkView.h"
#include "platform/realtime/RoomClient.h"
#include "rooms/PhotonGameDataManager.h"

namespace tank_coop {

bool TBCSender::IsViewOwner(const platform::NetworkView* view, int32_t sender) {
  return view && view->OwnerActorNumber() == sender;
}

bool TBCSender::IsOwnerOrTeamGunner(TBCPlayerTank& tank, int32_t sender) {
  if (IsViewOwner(tank.View(), sender)) return true;
  TBCTankManager* tanks = TBCTankManager::Instance();
  if (!tanks) return false;
  // A team can have several turrets; the list is walked by index until GetTurret returns null.
  for (int32_t i = 0; TBCPlayerTurret* turret = tanks->GetTurret(tank.TeamId(), i); ++i)
    if (IsViewOwner(turret->View(), sender)) return true;
  return false;
}

bool TBCSender::IsPlayerOfTeam(engine::World& world, int32_t sender, int32_t teamId) {
  const platform::CurrentRoom* room = platform::RoomClient::Of(world).Room();
  const platform::RoomPlayer* player = room ? room->Player(sender) : nullptr;
  common::PhotonGameDataManager* store = common::PhotonGameDataManager::Instance();
  // The team is looked up by user id, so a sender who is not in the room is refused. Team 0 is
  // refused as well, even if the lookup returns 0 for the player.
  return player && store && teamId != 0 && store->GetTeamId(player->userId) == teamId;
}

// Adds a view if the object has none, so that callers can send RPCInit right after Awake.
platform::NetworkView* TBCSender::RegisterTeamInit(engine::GameObject* object,
                                                   std::function<void(int32_t)> init) {
  platform::NetworkView* view = object->GetComponent<platform::NetworkView>();
  if (!view) view = object->AddComponent<platform::NetworkView>();
  view->RegisterRpc("RPCInit",
                    [view, init = std::move(init)](const platform::RoomValue::Array& args,
                                                   const platform::RpcInfo& info) {
                      // A call without a team is dropped like one from a stranger, so init runs
                      // only with an argument present.
                      if (!IsViewOwner(view, info.sender) || args.empty())
                        return Dropped("RPCInit", info.sender);
                      init(args[0].AsInt());
                    });
  return view;
}

void TBCSender::Dropped(const char* call, int32_t sender) {
  engine::Log::Warning(std::string(call) + " dropped: not allowed from actor " +
                       std::to_string(sender));
}

}  // namespace tank_coop
