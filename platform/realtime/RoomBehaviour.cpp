/*
 * Ties callback registration to the enabled state, through the room client of the behaviour's own
 * world.
 */
#include "platform/realtime/RoomBehaviour.h"

#include "platform/realtime/RoomClient.h"

namespace platform {

RoomClient& RoomBehaviour::Client() const { return RoomClient::Of(world()); }
void RoomBehaviour::OnEnable() { Client().AddCallbackTarget(this); }
void RoomBehaviour::OnDisable() { Client().RemoveCallbackTarget(this); }

}  // namespace platform
