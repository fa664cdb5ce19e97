#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Clock.h"
#include "platform/realtime/RoomTypes.h"
#include "platform/realtime/RoomWire.h"

namespace roomserver {

using ConnectionId = uint64_t;
class RoomFilter;

// Where the logic's frames go: the in-process hub's queues or the loopback sockets.
class RoomServerOutput {
 public:
  virtual ~RoomServerOutput() = default;
  virtual void Send(ConnectionId connection, std::string frame) = 0;
  // Ends the connection after the frames already sent; the logic has forgotten it.
  virtual void Close(ConnectionId connection) = 0;
};

struct RoomServerSettings {
  std::string region = "local";
  // Admits (app id, user id, ticket); by default the local game server's tickets of this run.
  std::function<bool(std::string_view appId, std::string_view userId, std::string_view ticket)>
      checkTicket;
  double idleTimeoutSeconds = 10;   // a client heard from less often is dropped
  double helloTimeoutSeconds = 5;   // a connection must say who it is within this
  uint32_t serverTimeOffsetMs = 0;  // added to the clock's milliseconds (tests of the wrap)
  size_t maxIdLength = 64;          // app ids, user ids, nicknames, room and template names
  size_t maxRoomsPerApp = 1000;
  size_t maxRoomPropertiesBytes = 16 * 1024;
  size_t maxRoomPropertyCount = 256;
  size_t maxPropertyKeyLength = 64;
  size_t maxLobbyKeys = 32;
  size_t maxExpectedUsers = 32;
  size_t maxFriendsPerLookup = 64;
  size_t maxObjectsPerRoom = 2000;
  size_t maxObjectDataBytes = 4096;  // creation data and each synchronised state
  // The loopback server's thread, after work, polls this long before it sleeps: a message that
  // follows soon (the next of a burst, an answer to what it relayed) then finds it running, and
  // the sender's write wakes no thread. Zero sleeps at once.
  std::chrono::microseconds stayAwake{200};
};

// The room service's rules, single-threaded on a clock: connections say who they are with a
// ticket, lobbies list and filter rooms, rooms hold players, properties and networked objects,
// and every relayed message is stamped with its sender's actor number here, never taken from
// the payload. What a client may not do is refused with an answer and relays nothing; a frame
// that does not decode closes its connection only.
class RoomServerLogic {
 public:
  RoomServerLogic(const engine::Clock& clock, RoomServerOutput& output,
                  RoomServerSettings settings = {});
  ~RoomServerLogic();
  RoomServerLogic(const RoomServerLogic&) = delete;
  RoomServerLogic& operator=(const RoomServerLogic&) = delete;

  void Opened(ConnectionId connection);
  void Received(ConnectionId connection, std::string_view frame);
  // The transport lost the connection; the player leaves its room.
  void Closed(ConnectionId connection);
  // Time-outs; call at least a few times a second.
  void Tick();

  uint32_t ServerTime() const;
  const RoomServerSettings& Settings() const { return _settings; }

  // Test faults: the next create or join (named or random) is refused with `code`.
  void RefuseNextCreate(platform::RoomErrorCode code) { _refuseCreate = code; }
  void RefuseNextJoin(platform::RoomErrorCode code) { _refuseJoin = code; }
  // Ends a connection as if its socket had died (no goodbye frame).
  void Drop(ConnectionId connection);

  size_t ConnectionCount() const;
  size_t RoomCount() const;
  // The connection of a logged-in user, if any.
  std::optional<ConnectionId> ConnectionOf(std::string_view appId, std::string_view userId) const;

 private:
  struct Peer;
  struct Room;
  struct State;

  // RoomServerLogic.cpp: connections, lobby, dispatch.
  void Dispatch(Peer& peer, platform::wire::ClientMessage& message);
  void OnHello(Peer& peer, platform::wire::Hello& hello);
  void OnRoomList(Peer& peer, const platform::wire::GetRoomList& request);
  void OnFindFriends(Peer& peer, const platform::wire::FindFriends& request);
  void Send(ConnectionId connection, const platform::wire::ServerMessage& message);
  void Kick(Peer& peer, platform::DisconnectCause cause);
  void Forget(ConnectionId connection);
  void Refuse(Peer& peer, uint8_t op, platform::RoomErrorCode code, std::string_view message);
  template <class M>
  void Refuse(Peer& peer, platform::RoomErrorCode code, std::string_view message) {
    Refuse(peer, platform::wire::IndexOf<M, platform::wire::ClientMessage>(), code, message);
  }
  platform::RoomInfo InfoOf(const Room& room) const;

  // RoomServerRooms.cpp: rooms and what happens in them.
  void OnCreate(Peer& peer, platform::wire::CreateRoom& request);
  void OnJoin(Peer& peer, const platform::wire::JoinRoom& request);
  void OnJoinRandom(Peer& peer, const platform::wire::JoinRandom& request);
  void OnJoinRandomOrCreate(Peer& peer, platform::wire::JoinRandomOrCreate& request);
  // The filter of a random join, or nothing once the join is refused (a forced refusal, a bad
  // filter, too many expected users).
  std::optional<RoomFilter> RandomFilterOf(Peer& peer, uint8_t op, const std::string& text,
                                           size_t expectedUsers);
  // The room a random join of `peer` takes, or null.
  Room* FindRandom(const Peer& peer, const RoomFilter& filter, uint8_t maxPlayers,
                   const std::vector<std::string>& expectedUsers);
  void Enter(Peer& peer, Room& room, bool created, std::optional<int32_t> actor,
             const std::vector<std::string>& expectedUsers);
  void Leave(Peer& peer, bool tell);
  std::optional<platform::RoomErrorCode> CanEnter(const Room& room, const Peer& peer,
                                                  const std::vector<std::string>& expected) const;
  void OnSetProperties(Peer& peer, Room& room, platform::wire::SetProperties& request);
  void OnAppendLobbyKey(Peer& peer, Room& room, const platform::wire::AppendLobbyKey& request);
  void OnSetRoomFlags(Peer& peer, Room& room, const platform::wire::SetRoomFlags& request);
  void OnSetMaster(Peer& peer, Room& room, const platform::wire::SetMaster& request);
  void OnSetNickName(Peer& peer, platform::wire::SetNickName& request);
  void OnRpc(Peer& peer, Room& room, platform::wire::Rpc& request);
  void OnRaiseEvent(Peer& peer, Room& room, platform::wire::RaiseEvent& request);
  void OnInstantiate(Peer& peer, Room& room, platform::wire::Instantiate& request);
  void OnDestroy(Peer& peer, Room& room, const platform::wire::DestroyObject& request);
  void OnDestroyAll(Peer& peer, Room& room);
  void OnSync(Peer& peer, Room& room, platform::wire::Sync& request);
  // One encoding for every player of the room but exceptActor; lastActor's copy goes after
  // the others' (the sender's own echo: the others are the ones waiting).
  void ToRoom(const Room& room, const platform::wire::ServerMessage& message,
              int32_t exceptActor = 0, int32_t lastActor = 0);
  bool MayWriteKey(const Room& room, const Peer& peer, const std::string& key) const;
  bool OwnsObject(const Room& room, const Peer& peer, const platform::RoomObjectInfo& o) const;
  Room* RoomOf(const Peer& peer);
  Peer* PeerOf(ConnectionId connection);

  const engine::Clock& _clock;
  RoomServerOutput& _output;
  RoomServerSettings _settings;
  std::unique_ptr<State> _state;
  std::optional<platform::RoomErrorCode> _refuseCreate, _refuseJoin;
};

}  // namespace roomserver
