#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "devtools/rooms/RoomServerLogic.h"
#include "engine/Driver.h"
#include "engine/World.h"
#include "platform/realtime/RoomCallbacks.h"
#include "platform/realtime/RoomClient.h"

namespace roomserver {
class InProcessRoomHub;
class LoopbackRoomServer;
}  // namespace roomserver

namespace roomtest {

enum class Backend { InProcess, Loopback };
const char* BackendName(Backend backend);

inline constexpr const char* kAppId = "kestrona-test-app";

// Every callback a client received, in order, as short lines ("joined", "entered 2",
// "props C0,C1", "event 7 from 1", ...), with the last payloads kept.
struct RoomLog : platform::RoomCallbacks {
  std::vector<std::string> lines;
  std::vector<platform::RoomInfo> rooms;
  std::vector<platform::FriendInfo> friends;
  std::vector<std::pair<uint8_t, platform::RoomValue>> events;
  std::vector<int32_t> eventSenders;
  platform::DisconnectCause cause = platform::DisconnectCause::None;
  platform::RoomErrorCode lastError = platform::RoomErrorCode::Ok;
  // Runs inside each property notification, to see what the cache holds then.
  std::function<void(const platform::RoomProperties&)> onProperties;

  bool Has(const std::string& line) const;
  int Count(const std::string& line) const;

  void OnConnected() override { lines.push_back("connected"); }
  void OnConnectedToMaster() override { lines.push_back("ready"); }
  void OnDisconnected(platform::DisconnectCause c) override;
  void OnJoinedLobby() override { lines.push_back("lobby"); }
  void OnRoomListUpdate(const std::vector<platform::RoomInfo>& list) override;
  void OnFriendListUpdate(const std::vector<platform::FriendInfo>& list) override;
  void OnCreatedRoom() override { lines.push_back("created"); }
  void OnCreateRoomFailed(platform::RoomErrorCode code, const std::string&) override;
  void OnJoinedRoom() override { lines.push_back("joined"); }
  void OnJoinRoomFailed(platform::RoomErrorCode code, const std::string&) override;
  void OnJoinRandomFailed(platform::RoomErrorCode code, const std::string&) override;
  void OnLeftRoom() override { lines.push_back("left"); }
  void OnPlayerEnteredRoom(const platform::RoomPlayer& p) override;
  void OnPlayerLeftRoom(const platform::RoomPlayer& p) override;
  void OnMasterClientSwitched(const platform::RoomPlayer& p) override;
  void OnRoomPropertiesUpdate(const platform::RoomProperties& changed) override;
  void OnEvent(uint8_t code, const platform::RoomValue& payload, int32_t sender) override;
  void OnOperationRefused(const std::string& op, platform::RoomErrorCode code,
                          const std::string&) override;
};

// Players in one process against one room service: the in-process hub on the driver's clock, or
// the loopback server on its socket (each frame then lets real I/O run briefly).
class RoomRig {
 public:
  struct Player {
    engine::World* world = nullptr;
    platform::RoomClient* client = nullptr;
    std::unique_ptr<RoomLog> log;
    std::string userId;
  };

  explicit RoomRig(Backend backend, roomserver::RoomServerSettings settings = {});
  ~RoomRig();

  Backend GetBackend() const { return _backend; }
  engine::Driver& Driver() { return _driver; }
  // A new world with its client; not yet connected.
  Player& AddPlayer(const std::string& userId);
  Player& operator[](size_t i) { return *_players.at(i); }
  size_t Size() const { return _players.size(); }
  static std::string TicketFor(const std::string& userId);
  // Connects with a valid ticket and runs until ready; false when that did not happen.
  bool Connect(Player& player);
  // Players "u1".."un", each connected.
  bool AddConnected(int count);
  // Frames until pred holds; false after the budget (a failing test, not a timing assumption).
  // On loopback each frame waits a millisecond for the sockets: the budget is a few seconds,
  // which a sanitized run on a busy machine needs for one round trip now and then.
  bool RunUntil(const std::function<bool()>& pred, int maxFrames = 4000);
  void Step(int frames = 1) { _driver.Step(frames); }
  // Creates a room on the first player and joins the others to it, in order.
  bool GatherInRoom(const std::string& room, platform::RoomOptions options = {});

  void RefuseNextCreate(platform::RoomErrorCode code);
  void RefuseNextJoin(platform::RoomErrorCode code);
  bool DropClient(const Player& player);
  roomserver::InProcessRoomHub* Hub() { return _hub.get(); }
  roomserver::LoopbackRoomServer* Server() { return _server.get(); }

 private:
  Backend _backend;
  engine::Driver _driver;
  std::unique_ptr<roomserver::InProcessRoomHub> _hub;
  std::unique_ptr<roomserver::LoopbackRoomServer> _server;
  std::shared_ptr<platform::RoomTransportFactory> _factory;
  std::vector<std::unique_ptr<Player>> _players;
};

}  // namespace roomtest
