/*
 * Defines the server's whole memory, with connections and rooms referring to each other by key and
 * id rather than by pointer.
 */
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "devtools/rooms/RoomServerLogic.h"

namespace roomserver {

struct RoomServerLogic::Peer {
  ConnectionId id = 0;
  double openedAt = 0;
  double lastHeard = 0;
  bool hello = false;
  std::string appId, userId, nickName;
  bool paused = false;
  bool inLobby = false;
  std::string roomKey;  // empty outside a room
  int32_t actor = 0;
};

struct RoomServerLogic::Room {
  std::string key;  // app id and name
  std::string appId, name;
  platform::RoomOptions options;
  std::vector<std::string> expectedUsers;
  std::map<int32_t, ConnectionId> players;  // by actor number
  int32_t nextActor = 1;
  int32_t master = 0;
  std::map<int32_t, platform::RoomObjectInfo> objects;  // by view id
  uint64_t createdSeq = 0;
  std::map<std::string, int32_t> pastActors;  // user id -> actor, for rejoins
};

struct RoomServerLogic::State {
  std::map<ConnectionId, Peer> peers;
  // Owned through pointers, so a Room& stays valid while other rooms come and go.
  std::map<std::string, std::unique_ptr<Room>> rooms;
  uint64_t roomSeq = 0;
  uint64_t nameSeq = 0;

  static std::string Key(const std::string& appId, const std::string& name) {
    // The newline keeps app "a" with room "bc" apart from app "ab" with room "c".
    return appId + '\n' + name;
  }
  const Peer* Find(ConnectionId id) const {
    auto it = peers.find(id);
    return it == peers.end() ? nullptr : &it->second;
  }
};

}  // namespace roomserver
