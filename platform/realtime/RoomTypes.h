#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/realtime/RoomValue.h"

namespace platform {

// Result codes of refused operations, as the room service answers them.
enum class RoomErrorCode : int32_t {
  Ok = 0,
  InvalidOperation = -2,  // malformed or not allowed in the client's state
  NotAllowed = -4,        // master-only or owner-only, or a reserved key
  TooLarge = -5,          // over a size limit
  InvalidFilter = -6,     // a lobby filter outside the grammar
  InvalidAuthentication = 32767,
  GameIdAlreadyExists = 32766,
  GameFull = 32765,
  GameClosed = 32764,
  NoRandomMatchFound = 32760,
  GameDoesNotExist = 32758,
  JoinFailedPeerAlreadyJoined = 32750,
  JoinFailedWithRejoinerNotFound = 32748,
};
std::string_view RoomErrorCodeName(RoomErrorCode code);

enum class DisconnectCause : uint8_t {
  None = 0,
  DisconnectByClientLogic,  // the client called Disconnect
  ExceptionOnConnect,       // the service could not be reached
  ConnectionLost,           // the transport broke
  ClientTimeout,            // nothing heard from the service for too long
  ServerTimeout,            // the service heard nothing from this client for too long
  InvalidAuthentication,    // app id, user id or ticket refused
  DuplicateLogin,           // the same user id connected again elsewhere
  BackgroundTimeout,        // paused for longer than the keep-alive in background
  ProtocolError,            // a frame that could not be read
  DisconnectByServerLogic,  // the service shut down
};
std::string_view DisconnectCauseName(DisconnectCause cause);

// How a room is made; what a creator asks for.
struct RoomOptions {
  uint8_t maxPlayers = 0;  // 0: no limit
  bool isOpen = true;      // joinable
  bool isVisible = true;   // listed and found by random joins
  RoomProperties customRoomProperties;
  std::vector<std::string> customRoomPropertiesForLobby;  // keys shown in room lists and filters
  // When set, only the master writes room properties, except keys of the writer's own actor
  // number ("don3" for actor 3) and keys under `openPropertyPrefixes`.
  bool masterOnlyProperties = false;
  std::vector<std::string> openPropertyPrefixes;
  // When not empty, a player's own actor keys pass only under these prefixes ("don" lets
  // actor 3 write "don3" but not "ren3").
  std::vector<std::string> actorPropertyPrefixes;
};

// A room as a lobby lists it: only its lobby-listed properties.
struct RoomInfo {
  std::string name;
  int32_t playerCount = 0;
  uint8_t maxPlayers = 0;
  bool isOpen = true;
  bool isVisible = true;
  RoomProperties customProperties;

  // "Room: 'name' visible,open 2/4 players."
  std::string Summary() const;
  // The summary followed by " customProps: {key=value, ...}".
  std::string PropertiesText() const;
};

struct RoomPlayer {
  int32_t actorNumber = 0;
  std::string userId;
  std::string nickName;
  bool isMasterClient = false;
  bool isLocal = false;
};

// One answer of a friend lookup.
struct FriendInfo {
  std::string userId;
  bool isOnline = false;
  bool isInRoom = false;
  std::string room;  // the room's name when in one
};

// Who runs a remote call. Buffered forms are offered by the service but nothing is kept for
// late joiners: they behave as their plain forms.
enum class RpcTarget : uint8_t {
  Others = 0,        // every other client
  All = 1,           // this client at once, the others through the service
  AllViaServer = 2,  // every client, this one included, in the order the service relays
};

enum class ReceiverGroup : uint8_t { Others = 0, All = 1 };

// A networked object as the service keeps it for late joiners.
struct RoomObjectInfo {
  int32_t viewId = 0;
  int32_t ownerActor = 0;  // 0 for a room object (owned by the master)
  bool roomObject = false;
  std::string prefabName;
  float position[3] = {0, 0, 0};
  float rotation[3] = {0, 0, 0};  // Euler degrees
  RoomValue::Array data;
  RoomValue::Array lastState;  // the latest synchronised state, empty before any
};

}  // namespace platform
