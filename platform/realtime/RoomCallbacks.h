#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/realtime/RoomTypes.h"

namespace platform {

// What the room client reports, all from RoomClient::Service() on the main thread, in the
// order the service sent it. Override the ones you need; register with
// RoomClient::AddCallbackTarget (RoomBehaviour does it while enabled).
class RoomCallbacks {
 public:
  virtual ~RoomCallbacks() = default;

  // The transport is up and the service admitted this client.
  virtual void OnConnected() {}
  // Ready for lobby and room requests: after connecting, and again after each room is left.
  virtual void OnConnectedToMaster() {}
  virtual void OnDisconnected(DisconnectCause cause) {}
  virtual void OnJoinedLobby() {}
  virtual void OnRoomListUpdate(const std::vector<RoomInfo>& rooms) {}
  virtual void OnFriendListUpdate(const std::vector<FriendInfo>& friends) {}

  // Creation comes before the join it implies.
  virtual void OnCreatedRoom() {}
  virtual void OnCreateRoomFailed(RoomErrorCode code, const std::string& message) {}
  virtual void OnJoinedRoom() {}
  virtual void OnJoinRoomFailed(RoomErrorCode code, const std::string& message) {}
  virtual void OnJoinRandomFailed(RoomErrorCode code, const std::string& message) {}
  virtual void OnLeftRoom() {}

  virtual void OnPlayerEnteredRoom(const RoomPlayer& player) {}
  // The player is no longer in the room's list; its own networked objects are gone.
  virtual void OnPlayerLeftRoom(const RoomPlayer& player) {}
  virtual void OnMasterClientSwitched(const RoomPlayer& newMaster) {}
  // The room's cache already holds the whole batch; `changed` has its keys (null: removed).
  virtual void OnRoomPropertiesUpdate(const RoomProperties& changed) {}
  // A raised event; `sender` is the actor number the service stamped.
  virtual void OnEvent(uint8_t code, const RoomValue& payload, int32_t sender) {}
  // Any other refused request (properties, master hand-over, objects, ...).
  virtual void OnOperationRefused(const std::string& operation, RoomErrorCode code,
                                  const std::string& message) {}
};

}  // namespace platform
