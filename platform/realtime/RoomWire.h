#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/realtime/RoomTypes.h"
#include "platform/realtime/RoomValue.h"

// The frames that room clients and the room service exchange: one message per frame, its kind
// in the first byte, then its fields. Both ends encode and decode with these functions, so the
// in-process hub and the loopback socket carry the very same bytes.
namespace platform::wire {

inline constexpr uint32_t kVersion = 1;
// No frame is larger, on either side.
inline constexpr size_t kMaxFrameBytes = 64 * 1024;
// Object arrays nest at most this deep.
inline constexpr int kMaxValueDepth = 8;

#define KESTRONA_WIRE_FIELDS(...)                 \
  auto Fields() { return std::tie(__VA_ARGS__); } \
  auto Fields() const { return std::tie(__VA_ARGS__); }
#define KESTRONA_WIRE_NO_FIELDS        \
  std::tuple<> Fields() { return {}; } \
  std::tuple<> Fields() const { return {}; }

// Client to service.
struct Hello {
  uint32_t version = kVersion;
  std::string appId, userId, ticket, nickName;
  KESTRONA_WIRE_FIELDS(version, appId, userId, ticket, nickName)
};
struct Ping {
  uint32_t clientTime = 0;
  KESTRONA_WIRE_FIELDS(clientTime)
};
struct Pause {
  bool paused = false;
  KESTRONA_WIRE_FIELDS(paused)
};
struct JoinLobby {
  KESTRONA_WIRE_NO_FIELDS
};
struct GetRoomList {
  std::string filter;
  KESTRONA_WIRE_FIELDS(filter)
};
struct CreateRoom {
  std::string name;
  RoomOptions options;
  std::vector<std::string> expectedUsers;
  KESTRONA_WIRE_FIELDS(name, options, expectedUsers)
};
struct JoinRoom {
  std::string name;
  std::vector<std::string> expectedUsers;
  bool rejoin = false;
  KESTRONA_WIRE_FIELDS(name, expectedUsers, rejoin)
};
struct JoinRandom {
  std::string filter;
  uint8_t maxPlayers = 0;
  std::vector<std::string> expectedUsers;
  KESTRONA_WIRE_FIELDS(filter, maxPlayers, expectedUsers)
};
// A random join that makes the given room when none fits, in one step of the service: two
// clients that look at once can no longer each miss the other and make a room of their own.
struct JoinRandomOrCreate {
  std::string filter;
  uint8_t maxPlayers = 0;
  std::vector<std::string> expectedUsers;
  std::string name;  // of the room made when none fits
  RoomOptions options;
  KESTRONA_WIRE_FIELDS(filter, maxPlayers, expectedUsers, name, options)
};
struct LeaveRoom {
  KESTRONA_WIRE_NO_FIELDS
};
struct SetProperties {
  RoomProperties properties;  // a null value removes its key
  KESTRONA_WIRE_FIELDS(properties)
};
struct AppendLobbyKey {
  std::string key;
  KESTRONA_WIRE_FIELDS(key)
};
struct SetRoomFlags {
  bool setOpen = false, isOpen = false, setVisible = false, isVisible = false;
  KESTRONA_WIRE_FIELDS(setOpen, isOpen, setVisible, isVisible)
};
struct SetMaster {
  int32_t actor = 0;
  int32_t seenMaster = 0;  // the master the sender saw when it asked
  KESTRONA_WIRE_FIELDS(actor, seenMaster)
};
struct SetNickName {
  std::string nickName;
  KESTRONA_WIRE_FIELDS(nickName)
};
struct FindFriends {
  std::vector<std::string> userIds;
  KESTRONA_WIRE_FIELDS(userIds)
};
struct Rpc {
  int32_t viewId = 0;
  std::string method;
  uint8_t target = 0;  // RpcTarget
  RoomValue::Array args;
  KESTRONA_WIRE_FIELDS(viewId, method, target, args)
};
struct RaiseEvent {
  uint8_t code = 0;
  uint8_t receivers = 0;  // ReceiverGroup
  RoomValue payload;
  KESTRONA_WIRE_FIELDS(code, receivers, payload)
};
struct Instantiate {
  RoomObjectInfo object;
  KESTRONA_WIRE_FIELDS(object)
};
struct DestroyObject {
  int32_t viewId = 0;
  KESTRONA_WIRE_FIELDS(viewId)
};
struct DestroyAll {
  KESTRONA_WIRE_NO_FIELDS
};
struct Sync {
  int32_t viewId = 0;
  RoomValue::Array state;
  KESTRONA_WIRE_FIELDS(viewId, state)
};

using ClientMessage =
    std::variant<Hello, Ping, Pause, JoinLobby, GetRoomList, CreateRoom, JoinRoom, JoinRandom,
                 LeaveRoom, SetProperties, AppendLobbyKey, SetRoomFlags, SetMaster, SetNickName,
                 FindFriends, Rpc, RaiseEvent, Instantiate, DestroyObject, DestroyAll, Sync,
                 JoinRandomOrCreate>;

// Service to client.
struct Welcome {
  std::string region;
  uint32_t serverTime = 0;
  KESTRONA_WIRE_FIELDS(region, serverTime)
};
struct Pong {
  uint32_t clientTime = 0;
  uint32_t serverTime = 0;
  KESTRONA_WIRE_FIELDS(clientTime, serverTime)
};
struct Kick {
  uint8_t cause = 0;  // DisconnectCause
  KESTRONA_WIRE_FIELDS(cause)
};
struct JoinedLobby {
  KESTRONA_WIRE_NO_FIELDS
};
struct RoomList {
  std::vector<RoomInfo> rooms;
  KESTRONA_WIRE_FIELDS(rooms)
};
struct OpFailed {
  uint8_t op = 0;  // the ClientMessage index of the refused request
  int32_t code = 0;
  std::string message;
  KESTRONA_WIRE_FIELDS(op, code, message)
};
struct JoinedRoom {
  std::string name;
  bool created = false;
  RoomOptions options;  // the room's current flags, size, properties and lobby keys
  std::vector<RoomPlayer> players;
  int32_t masterActor = 0;
  int32_t localActor = 0;
  std::vector<std::string> expectedUsers;
  std::vector<RoomObjectInfo> objects;
  KESTRONA_WIRE_FIELDS(name, created, options, players, masterActor, localActor, expectedUsers,
                       objects)
};
struct PlayerEntered {
  RoomPlayer player;
  KESTRONA_WIRE_FIELDS(player)
};
struct PlayerLeft {
  int32_t actor = 0;
  KESTRONA_WIRE_FIELDS(actor)
};
struct MasterSwitched {
  int32_t actor = 0;
  KESTRONA_WIRE_FIELDS(actor)
};
struct PropertiesChanged {
  int32_t sender = 0;
  RoomProperties changed;
  KESTRONA_WIRE_FIELDS(sender, changed)
};
struct RoomFlags {
  bool isOpen = true, isVisible = true;
  KESTRONA_WIRE_FIELDS(isOpen, isVisible)
};
struct LobbyKeys {
  std::vector<std::string> keys;
  KESTRONA_WIRE_FIELDS(keys)
};
struct LeftRoom {
  KESTRONA_WIRE_NO_FIELDS
};
struct FriendList {
  std::vector<FriendInfo> friends;
  KESTRONA_WIRE_FIELDS(friends)
};
struct RpcIn {
  int32_t sender = 0;
  int32_t viewId = 0;
  std::string method;
  RoomValue::Array args;
  KESTRONA_WIRE_FIELDS(sender, viewId, method, args)
};
struct EventIn {
  int32_t sender = 0;
  uint8_t code = 0;
  RoomValue payload;
  KESTRONA_WIRE_FIELDS(sender, code, payload)
};
struct Instantiated {
  RoomObjectInfo object;
  KESTRONA_WIRE_FIELDS(object)
};
struct Destroyed {
  int32_t viewId = 0;
  KESTRONA_WIRE_FIELDS(viewId)
};
struct Synced {
  int32_t viewId = 0;
  RoomValue::Array state;
  KESTRONA_WIRE_FIELDS(viewId, state)
};
struct NickNameChanged {
  int32_t actor = 0;
  std::string nickName;
  KESTRONA_WIRE_FIELDS(actor, nickName)
};

using ServerMessage =
    std::variant<Welcome, Pong, Kick, JoinedLobby, RoomList, OpFailed, JoinedRoom, PlayerEntered,
                 PlayerLeft, MasterSwitched, PropertiesChanged, RoomFlags, LobbyKeys, LeftRoom,
                 FriendList, RpcIn, EventIn, Instantiated, Destroyed, Synced, NickNameChanged>;

template <class T, class... Ts>
constexpr uint8_t IndexIn(std::variant<Ts...>*) {
  constexpr bool same[] = {std::is_same_v<T, Ts>...};
  for (uint8_t i = 0; i < sizeof...(Ts); ++i)
    if (same[i]) return i;
  return 255;
}
// A message kind's first byte on the wire.
template <class T, class V>
constexpr uint8_t IndexOf() {
  return IndexIn<T>(static_cast<V*>(nullptr));
}

// The frame of a message; empty when it would be larger than kMaxFrameBytes.
std::string Encode(const ClientMessage& message);
std::string Encode(const ServerMessage& message);
// The message of a frame; none for anything malformed, oversized or with trailing bytes.
std::optional<ClientMessage> DecodeClient(std::string_view frame);
std::optional<ServerMessage> DecodeServer(std::string_view frame);

// Encoded size of one value, for the size limits of properties and arguments.
size_t EncodedSize(const RoomValue& value);

}  // namespace platform::wire
