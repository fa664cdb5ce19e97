#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "platform/realtime/RoomCallbacks.h"
#include "platform/realtime/RoomTransport.h"
#include "platform/realtime/RoomTypes.h"
#include "platform/realtime/RoomWire.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace platform {

class NetworkView;
class RoomObjects;
class RoomObjectPool;

// Who a client says it is. The ticket comes from the game server's "room_ticket" request and
// admits exactly this app id and user id.
struct RoomConnectSettings {
  std::string appId;
  std::string userId;
  std::string ticket;
  std::string nickName;
};

enum class RoomClientState {
  Disconnected,
  Connecting,         // transport opening or waiting to be admitted
  ConnectedToMaster,  // ready for lobby and room requests
  Joining,            // a create or join is on its way
  Joined,             // in a room
  Leaving,
};

// The room as this client sees it: a cache that the service's messages keep up to date.
struct CurrentRoom {
  std::string name;
  bool isOpen = true;
  bool isVisible = true;
  uint8_t maxPlayers = 0;
  RoomProperties customProperties;
  std::vector<std::string> propertiesListedInLobby;
  std::vector<std::string> expectedUsers;
  bool masterOnlyProperties = false;
  std::vector<RoomPlayer> players;  // in actor order
  int32_t masterActor = 0;
  int32_t localActor = 0;

  int32_t PlayerCount() const { return static_cast<int32_t>(players.size()); }
  const RoomPlayer* Player(int32_t actor) const;
};

// The realtime room service client of one world (player). Everything it reports arrives through
// RoomCallbacks from Service(), once per frame on the main thread, in the service's order; its
// I/O runs on the world's polled io_context (or the in-process hub). Requests return whether
// they were sent; their outcome is a callback.
//
// Typed values (RoomValue) travel exactly. Room properties merge by batch: every client, the
// writer included, sees a batch once it holds all of it. Remote calls and events are reliable
// and in order per sender, never buffered for late joiners; the service stamps each with the
// sender's actor number. Networked objects come from the app's pool (SetPrefabPool).
class RoomClient {
 public:
  static constexpr double kPingInterval = 1.0;
  static constexpr double kTimeout = 10.0;  // silence that ends the connection
  static constexpr double kSyncInterval = 1.0 / 15;
  static constexpr double kDefaultKeepAliveInBackground = 60;

  RoomClient(const engine::Clock& clock, std::shared_ptr<RoomTransportFactory> factory);
  ~RoomClient();
  RoomClient(const RoomClient&) = delete;
  RoomClient& operator=(const RoomClient&) = delete;

  // The world's client, serviced at the start of each of its frames (after the I/O poll).
  // Until SetTransportFactory, it dials the loopback room server named by
  // KESTRONA_ROOM_SERVER ("127.0.0.1:port").
  static RoomClient& Of(engine::World& world);
  void SetTransportFactory(std::shared_ptr<RoomTransportFactory> factory);

  // Delivers what arrived, keeps the connection alive and sends object states. Of() calls it
  // for its world; call it yourself for a client made directly.
  void Service();

  // Connection.
  bool Connect(RoomConnectSettings settings);
  void Disconnect();
  RoomClientState State() const { return _state; }
  bool IsConnected() const { return _state != RoomClientState::Disconnected; }
  bool IsConnectedAndReady() const;
  const std::string& CloudRegion() const { return _region; }
  const std::string& UserId() const { return _settings.userId; }
  const std::string& AppId() const { return _settings.appId; }
  // Milliseconds on the service's clock; a 32-bit count that wraps (compare by difference).
  int32_t ServerTimestamp() const;
  double RoundTripSeconds() const { return _rtt; }
  // How long the connection stays while the application is paused.
  double KeepAliveInBackground() const { return _keepAliveInBackground; }
  void SetKeepAliveInBackground(double seconds) { _keepAliveInBackground = seconds; }
  // The service hears of a pause before anything this client sends after it.
  void SetApplicationPaused(bool paused);
  bool SetNickName(std::string nickName);
  const std::string& NickName() const { return _settings.nickName; }

  // Lobby.
  bool JoinLobby();
  bool InLobby() const { return _inLobby; }
  // Rooms of the lobby matching `filter` (see the service's filter grammar; "" lists all).
  bool GetCustomRoomList(std::string filter);
  bool FindFriends(std::vector<std::string> userIds);

  // Rooms. Expected users get reserved slots: no one else takes them, and they may enter a
  // room that is full for others.
  bool CreateRoom(std::string name, RoomOptions options,
                  std::vector<std::string> expectedUsers = {});
  bool JoinRoom(std::string name, std::vector<std::string> expectedUsers = {});
  // Back into a room this user was in, with the same actor number.
  bool RejoinRoom(std::string name);
  // The fullest open, visible room that fits (ties: the oldest). maxPlayers 0: any size.
  bool JoinRandomRoom(std::string filter, uint8_t maxPlayers = 0,
                      std::vector<std::string> expectedUsers = {});
  // As JoinRandomRoom, but the service makes room `name` with `options` when none fits, in the
  // same step: of two clients that look at once, the second finds the first one's room. A
  // refused join calls OnJoinRandomFailed, a refused making OnCreateRoomFailed.
  bool JoinRandomOrCreateRoom(std::string filter, uint8_t maxPlayers,
                              std::vector<std::string> expectedUsers, std::string name,
                              RoomOptions options);
  bool LeaveRoom();
  bool InRoom() const { return _room.has_value(); }
  const CurrentRoom* Room() const { return _room ? &*_room : nullptr; }

  // Players; actor numbers count from 1 and are never reused in a room.
  const RoomPlayer* LocalPlayer() const;
  const RoomPlayer* MasterClient() const;
  bool IsMasterClient() const;
  int32_t LocalActorNumber() const;

  // Room state. A batch with a null value removes that key.
  bool SetRoomProperties(RoomProperties batch);
  // Adds a key to those listed in the lobby, without touching the others.
  bool AppendLobbyKey(std::string key);
  bool SetRoomOpen(bool open);
  bool SetRoomVisible(bool visible);
  // The master hands over to `actor`; any player may name itself while the master is paused.
  bool SetMasterClient(int32_t actor);

  // Messages.
  bool RaiseEvent(uint8_t code, RoomValue payload, ReceiverGroup receivers);
  // A remote call on a network view; NetworkView::Rpc is the usual way.
  bool Rpc(int32_t viewId, const std::string& method, RoomValue::Array args, RpcTarget target);
  // Kept for callers of the service: nothing is buffered, so these do nothing.
  void RemoveRpcs(int32_t /*viewId*/) {}
  void SetTargetCache(bool /*on*/) {}

  // Networked objects.
  void SetPrefabPool(RoomObjectPool* pool);
  // A player object (gone with its owner) at a position and Euler rotation.
  engine::GameObject* Instantiate(const std::string& prefabName, engine::Vec3 position,
                                  engine::Vec3 rotation, RoomValue::Array data = {});
  // A room object, owned by whoever is master; the master only.
  engine::GameObject* InstantiateRoomObject(const std::string& prefabName, engine::Vec3 position,
                                            engine::Vec3 rotation, RoomValue::Array data = {});
  // By the owner (the master for room objects); on every client.
  bool Destroy(NetworkView* view);
  // Every networked object of the room; the master only.
  bool DestroyAll();
  NetworkView* FindView(int32_t viewId) const;

  void AddCallbackTarget(RoomCallbacks* target);
  void RemoveCallbackTarget(RoomCallbacks* target);

 private:
  friend class RoomObjects;
  friend class NetworkView;

  struct Inbound {
    std::string frame;
    std::optional<DisconnectCause> closed;
  };

  void Serve();
  template <class M>
  bool SendMessage(M message);
  bool SendFrame(std::string frame);
  void Handle(wire::ServerMessage& message);
  void HandleRoomMessage(wire::ServerMessage& message);
  void OnRefused(const wire::OpFailed& failed);
  void OnJoined(wire::JoinedRoom& joined);
  void EndRoom();
  void Lost(DisconnectCause cause);
  void SyncTime(uint32_t serverTime, double roundTrip);
  template <class F>
  void Notify(F&& call);
  RoomPlayer* MutablePlayer(int32_t actor);
  engine::GameObject* Spawn(const std::string& prefabName, engine::Vec3 position,
                            engine::Vec3 rotation, RoomValue::Array data, bool roomObject);
  void MarkPlayers();

  const engine::Clock& _clock;
  std::shared_ptr<RoomTransportFactory> _factory;
  std::unique_ptr<RoomTransport> _transport;
  std::deque<Inbound> _inbox;
  RoomConnectSettings _settings;
  RoomClientState _state = RoomClientState::Disconnected;
  std::optional<DisconnectCause> _kickCause;
  std::string _region;
  bool _inLobby = false;
  std::optional<CurrentRoom> _room;
  std::vector<RoomCallbacks*> _targets;

  double _lastHeard = 0, _lastPing = 0, _lastSync = 0;
  uint32_t _syncServerTime = 0;
  double _syncLocal = 0;
  double _rtt = 0;
  bool _timeKnown = false;
  double _keepAliveInBackground = kDefaultKeepAliveInBackground;
  std::optional<double> _pausedSince;

  std::unique_ptr<RoomObjects> _objects;
  engine::Connection _frameHook;
};

}  // namespace platform
