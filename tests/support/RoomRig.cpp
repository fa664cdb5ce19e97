/*
 * Runs several room clients, each in a world of its own, against either an in-process hub or a
 * loopback TCP server. The constructor creates one of the two, and later calls choose their path
 * by which one is set. A player is added, then connected, then brought into a room; the waiting
 * steps go through RunUntil, which lets the driver run the worlds until a condition holds or the
 * frames run out. Each client reports to its player's RoomLog, which turns callbacks into text
 * lines and keeps the latest values for tests to check.
 */
#include "RoomRig.h"

#include <algorithm>

#include "devtools/rooms/InProcessRoomHub.h"
#include "devtools/rooms/LoopbackRoomServer.h"
#include "devtools/server/RoomTicket.h"
#include "platform/realtime/TcpRoomTransport.h"

namespace roomtest {

using platform::RoomErrorCode;

namespace {

std::string Code(RoomErrorCode code) { return std::string(platform::RoomErrorCodeName(code)); }

}  // namespace

const char* BackendName(Backend backend) {
  return backend == Backend::InProcess ? "InProcess" : "Loopback";
}

bool RoomLog::Has(const std::string& line) const { return Count(line) > 0; }
// Compares whole lines, so "left" does not match "left 2". Has follows the same rule.
int RoomLog::Count(const std::string& line) const {
  return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}
void RoomLog::OnDisconnected(platform::DisconnectCause c) {
  cause = c;
  lines.push_back("disconnected " + std::string(platform::DisconnectCauseName(c)));
}
void RoomLog::OnRoomListUpdate(const std::vector<platform::RoomInfo>& list) {
  // Only the newest list is kept, while the lines keep the size of each: three rooms add "rooms
  // 3".
  rooms = list;
  lines.push_back("rooms " + std::to_string(list.size()));
}
void RoomLog::OnFriendListUpdate(const std::vector<platform::FriendInfo>& list) {
  friends = list;
  lines.push_back("friends");
}
void RoomLog::OnCreateRoomFailed(RoomErrorCode code, const std::string&) {
  // One field serves failed creates, joins, random joins and refused operations, so it holds the
  // newest error of any of them. The lines tell which it was.
  lastError = code;
  lines.push_back("create failed " + Code(code));
}
void RoomLog::OnJoinRoomFailed(RoomErrorCode code, const std::string&) {
  lastError = code;
  lines.push_back("join failed " + Code(code));
}
void RoomLog::OnJoinRandomFailed(RoomErrorCode code, const std::string&) {
  lastError = code;
  lines.push_back("random failed " + Code(code));
}
void RoomLog::OnPlayerEnteredRoom(const platform::RoomPlayer& p) {
  lines.push_back("entered " + std::to_string(p.actorNumber));
}
void RoomLog::OnPlayerLeftRoom(const platform::RoomPlayer& p) {
  lines.push_back("left " + std::to_string(p.actorNumber));
}
void RoomLog::OnMasterClientSwitched(const platform::RoomPlayer& p) {
  lines.push_back("master " + std::to_string(p.actorNumber));
}
void RoomLog::OnRoomPropertiesUpdate(const platform::RoomProperties& changed) {
  std::string keys;
  // Joins the changed keys with commas, in the order of the container: a and b give "props a,b".
  // The values are left out.
  for (const auto& [key, value] : changed) keys += (keys.empty() ? "" : ",") + key;
  lines.push_back("props " + keys);
  // Called after the line is added, so the hook already finds this update in the log.
  if (onProperties) onProperties(changed);
}
void RoomLog::OnEvent(uint8_t code, const platform::RoomValue& payload, int32_t sender) {
  // Events and senders grow together, so the same index in both lists belongs to one event.
  events.emplace_back(code, payload);
  eventSenders.push_back(sender);
  // to_string treats the one-byte code as a number, so code 7 from actor 2 gives "event 7 from 2".
  lines.push_back("event " + std::to_string(code) + " from " + std::to_string(sender));
}
void RoomLog::OnOperationRefused(const std::string& op, RoomErrorCode code, const std::string&) {
  lastError = code;
  lines.push_back("refused " + op + " " + Code(code));
}

RoomRig::RoomRig(Backend backend, roomserver::RoomServerSettings settings) : _backend(backend) {
  if (backend == Backend::InProcess) {
    // The hub shares the driver's clock, so its time moves with the worlds.
    _hub = std::make_unique<roomserver::InProcessRoomHub>(_driver.clock(), std::move(settings));
    _factory = _hub->Factory();
  } else {
    _server = std::make_unique<roomserver::LoopbackRoomServer>(std::move(settings));
    // Started here because AddPlayer asks the server for its port.
    _server->Start();
    // Answers come over real TCP connections, so the driver needs an I/O slice to receive them;
    // the hub does without.
    _driver.SetIoSlice(0.001);
  }
}

RoomRig::~RoomRig() {
  // The clients hold plain pointers to the logs and belong to worlds that the driver owns, so they
  // can outlive the players. Each log is taken off its client before it is destroyed.
  for (auto& p : _players) p->client->RemoveCallbackTarget(p->log.get());
  _players.clear();
  if (_server) _server->Stop();
}

// Prepares the client without connecting it: the transport must be set before Connect uses it.
RoomRig::Player& RoomRig::AddPlayer(const std::string& userId) {
  auto player = std::make_unique<Player>();
  player->world = &_driver.AddWorld(userId);
  player->userId = userId;
  player->client = &platform::RoomClient::Of(*player->world);
  if (_server) {
    platform::RoomServerAddress address{"127.0.0.1", _server->Port()};
    player->client->SetTransportFactory(
        std::make_shared<platform::TcpRoomTransportFactory>(player->world->Io(), address));
  } else {
    player->client->SetTransportFactory(_factory);
  }
  player->log = std::make_unique<RoomLog>();
  player->client->AddCallbackTarget(player->log.get());
  _players.push_back(std::move(player));
  // Players are held by pointer, so this reference stays valid when the list grows.
  return *_players.back();
}

std::string RoomRig::TicketFor(const std::string& userId) {
  // The time passed is ten minutes past the real Unix time, not the driver's clock.
  return devserver::RoomTicket::Issue(devserver::RoomTicket::RunKey(), kAppId, userId,
                                      devserver::RoomTicket::UnixNow() + 600);
}

// False means either that the client refused to start or that it was not ready within the allowed
// frames.
bool RoomRig::Connect(Player& player) {
  if (!player.client->Connect({kAppId, player.userId, TicketFor(player.userId), player.userId}))
    return false;
  return RunUntil([&] { return player.client->IsConnectedAndReady(); });
}

bool RoomRig::AddConnected(int count) {
  for (int i = 0; i < count; ++i) {
    // Numbers go on from the players already there: with two present, the next are u3 and u4. A
    // player that fails to connect stays in the rig.
    Player& p = AddPlayer("u" + std::to_string(_players.size() + 1));
    if (!Connect(p)) return false;
  }
  return true;
}

bool RoomRig::RunUntil(const std::function<bool()>& pred, int maxFrames) {
  return _driver.RunUntil(pred, maxFrames);
}

bool RoomRig::GatherInRoom(const std::string& room, platform::RoomOptions options) {
  // The first player creates the room; at throws if there is none. All players must be connected
  // by now.
  if (!_players.at(0)->client->CreateRoom(room, std::move(options))) return false;
  if (!RunUntil([&] { return _players[0]->client->InRoom(); })) return false;
  for (size_t i = 1; i < _players.size(); ++i) {
    if (!_players[i]->client->JoinRoom(room)) return false;
    // Waiting for each join before the next makes the players enter in list order.
    if (!RunUntil([&] { return _players[i]->client->InRoom(); })) return false;
  }
  // Everyone has heard of everyone.
  return RunUntil([&] {
    return std::all_of(_players.begin(), _players.end(), [&](const auto& p) {
      // Being in the room is not enough: with three players, each client must count three, and the
      // first hears of the others only later. Room is asked for only once InRoom holds.
      return p->client->InRoom() &&
             p->client->Room()->PlayerCount() == static_cast<int32_t>(_players.size());
    });
  });
}

void RoomRig::RefuseNextCreate(RoomErrorCode code) {
  // Exactly one of hub and server exists, so without a hub the server is there.
  if (_hub) return _hub->RefuseNextCreate(code);
  _server->RunOnServer([code](roomserver::RoomServerLogic& l) { l.RefuseNextCreate(code); });
}

void RoomRig::RefuseNextJoin(RoomErrorCode code) {
  if (_hub) return _hub->RefuseNextJoin(code);
  _server->RunOnServer([code](roomserver::RoomServerLogic& l) { l.RefuseNextJoin(code); });
}

// The connection is found by app and user id, so user ids should differ between players.
bool RoomRig::DropClient(const Player& player) {
  if (_hub) return _hub->DropClient(kAppId, player.userId);
  return _server->DropClient(kAppId, player.userId);
}

}  // namespace roomtest
