/*
 * Keeps one client's session with the room service: connection state, current room, clock estimate
 * and networked objects. Transport handlers only queue frames and closings in _inbox; Service, run
 * once per frame for a world's client, takes them out, decodes them and passes them through
 * Handle, which updates the state before telling the callback targets. Requests go the other way:
 * they check the state, encode a message and send it. Joining and Leaving mark a request the
 * service has not answered yet.
 */
#include "platform/realtime/RoomClient.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "platform/realtime/NetworkView.h"
#include "platform/realtime/RoomObjects.h"
#include "platform/realtime/TcpRoomTransport.h"

namespace platform {

namespace {

// Going through 64 bits makes a large clock value wrap instead of overflowing the conversion:
// 4294967.3 seconds is 4294967300 ms, which becomes 4. Users of the result must therefore work
// with unsigned differences.
uint32_t Millis(double seconds) {
  return static_cast<uint32_t>(static_cast<uint64_t>(std::llround(seconds * 1000.0)));
}

// The world's client, made on first use and serviced at the start of each frame.
struct WorldRoomClient {
  std::unique_ptr<RoomClient> client;
};

std::string OpNameOf(uint8_t op) {
  // The op code is the index of the message type in wire::ClientMessage, so these names must keep
  // that order.
  static const char* const kNames[] = {
      "Hello",     "Ping",        "Pause",       "JoinLobby",     "GetRoomList",    "CreateRoom",
      "JoinRoom",  "JoinRandom",  "LeaveRoom",   "SetProperties", "AppendLobbyKey", "SetRoomFlags",
      "SetMaster", "SetNickName", "FindFriends", "Rpc",           "RaiseEvent",     "Instantiate",
      "Destroy",   "DestroyAll",  "Sync",        "JoinRandomOrCreate"};
  return op < std::size(kNames) ? kNames[op] : "Unknown";
}

}  // namespace

const RoomPlayer* CurrentRoom::Player(int32_t actor) const {
  for (const auto& p : players)
    if (p.actorNumber == actor) return &p;
  return nullptr;
}

RoomClient::RoomClient(const engine::Clock& clock, std::shared_ptr<RoomTransportFactory> factory)
    : _clock(clock), _factory(std::move(factory)), _objects(std::make_unique<RoomObjects>(*this)) {}

RoomClient::~RoomClient() {
  // The frame hook and the transport's handlers hold a raw pointer to this client, so both are cut
  // off before the members go. Targets are not told of a disconnect here.
  _frameHook.Disconnect();
  if (_transport) _transport->Close();
}

RoomClient& RoomClient::Of(engine::World& world) {
  auto& slot = world.Service<WorldRoomClient>();
  if (!slot.client) {
    slot.client = std::make_unique<RoomClient>(world.clock(), nullptr);
    RoomClient* client = slot.client.get();
    client->_frameHook = world.OnInputPhase().Connect([client] { client->Service(); });
  }
  // Checked on each call, not just at creation: a client whose factory was set to null gets the
  // TCP one again the next time it is asked for.
  if (!slot.client->_factory)
    slot.client->_factory = std::make_shared<TcpRoomTransportFactory>(
        world.Io(), TcpRoomTransportFactory::AddressFromEnvironment());
  return *slot.client;
}

void RoomClient::SetTransportFactory(std::shared_ptr<RoomTransportFactory> factory) {
  // Takes effect at the next Connect; a transport already open stays in use.
  _factory = std::move(factory);
}

void RoomClient::AddCallbackTarget(RoomCallbacks* target) {
  if (target && std::find(_targets.begin(), _targets.end(), target) == _targets.end())
    _targets.push_back(target);
}

void RoomClient::RemoveCallbackTarget(RoomCallbacks* target) { std::erase(_targets, target); }

template <class F>
void RoomClient::Notify(F&& call) {
  // A target may add or remove targets (itself included) while it is called.
  auto targets = _targets;
  // The copy fixes who is due in this round. Looking each one up in the live list skips a target
  // removed, and perhaps destroyed, by an earlier one; a target added meanwhile first hears the
  // next notification.
  for (RoomCallbacks* t : targets)
    if (std::find(_targets.begin(), _targets.end(), t) != _targets.end()) call(*t);
}

bool RoomClient::IsConnectedAndReady() const {
  // Joining and Leaving do not count as ready, as the client is then between the lobby side and a
  // room.
  return _state == RoomClientState::ConnectedToMaster || _state == RoomClientState::Joined;
}

int32_t RoomClient::ServerTimestamp() const {
  if (!_timeKnown) return 0;
  // The sum wraps in 32 bits and is then read as signed, so it can be negative: 3000000000 ms
  // comes out as -1294967296. Compare two timestamps by their wrapped difference, not by size.
  // Zero is also what callers get before the first time sync.
  return static_cast<int32_t>(_syncServerTime + Millis(_clock.Now() - _syncLocal));
}

void RoomClient::SyncTime(uint32_t serverTime, double roundTrip) {
  // The server read its clock about half a round trip ago: a server time of 50000 with a round
  // trip of 0.08 s gives 50040 for now.
  _syncServerTime = serverTime + Millis(roundTrip / 2);
  _syncLocal = _clock.Now();
  _rtt = roundTrip;
  _timeKnown = true;
}

bool RoomClient::SendFrame(std::string frame) {
  if (frame.empty() || !_transport) return false;
  return _transport->Send(std::move(frame));
}

template <class M>
bool RoomClient::SendMessage(M message) {
  std::string frame = wire::Encode(wire::ClientMessage(std::move(message)));
  // An empty frame is how Encode reports a message it could not fit.
  if (frame.empty()) {
    engine::Log::Warning("RoomClient: a request over the frame limit was not sent");
    return false;
  }
  return SendFrame(std::move(frame));
}

bool RoomClient::Connect(RoomConnectSettings settings) {
  if (_state != RoomClientState::Disconnected || !_factory) return false;
  _settings = std::move(settings);
  _kickCause.reset();
  // Leftovers of an earlier connection must not be taken for news of this one.
  _inbox.clear();
  _transport = _factory->Create();
  if (!_transport) return false;
  _state = RoomClientState::Connecting;
  // Both timers start here, so the silence timeout also covers an attempt that never gets an
  // answer.
  _lastHeard = _lastPing = _clock.Now();
  RoomTransportHandlers handlers;
  // Arrivals are only queued, so no callback target runs inside the transport; Serve handles
  // frames and the closing in the order they came.
  handlers.onFrame = [this](std::string frame) { _inbox.push_back({std::move(frame), {}}); };
  handlers.onClosed = [this](DisconnectCause cause) { _inbox.push_back({{}, cause}); };
  // The greeting does not wait for the next Service: it is sent as soon as the transport opens,
  // and the state stays Connecting until Welcome arrives.
  handlers.onOpen = [this] {
    SendMessage(wire::Hello{wire::kVersion, _settings.appId, _settings.userId, _settings.ticket,
                            _settings.nickName});
  };
  _transport->Open(std::move(handlers));
  return true;
}

void RoomClient::Disconnect() {
  if (_state == RoomClientState::Disconnected) return;
  Lost(DisconnectCause::DisconnectByClientLogic);
}

// The single way down from any connected state. Everything is reset before the targets hear of it,
// so one of them may call Connect from OnDisconnected, and a second call finds Disconnected and
// does nothing.
void RoomClient::Lost(DisconnectCause cause) {
  if (_state == RoomClientState::Disconnected) return;
  if (_transport) {
    _transport->Close();
    _transport.reset();
  }
  _inbox.clear();
  _state = RoomClientState::Disconnected;
  _inLobby = false;
  _timeKnown = false;
  _pausedSince.reset();
  EndRoom();
  Notify([cause](RoomCallbacks& t) { t.OnDisconnected(cause); });
}

void RoomClient::EndRoom() {
  // The objects go first, while the room they belong to can still be read.
  _objects->Clear();
  _room.reset();
}

void RoomClient::SetApplicationPaused(bool paused) {
  // A repeated pause must not restart the background timer, so only a change passes.
  if (paused == _pausedSince.has_value()) return;
  if (paused)
    _pausedSince = _clock.Now();
  else
    _pausedSince.reset();
  // While still connecting, the pause is only remembered; the Welcome branch of Handle sends it.
  if (_state != RoomClientState::Connecting && _state != RoomClientState::Disconnected)
    SendMessage(wire::Pause{paused});
}

void RoomClient::Service() {
  // What this call sends (answers to what arrived, the sync tick's states) leaves in one write.
  if (_transport) _transport->Hold();
  Serve();
  // Serve may have dropped or replaced the transport, so the member is tested again.
  if (_transport) _transport->Flush();
}

void RoomClient::Serve() {
  if (_transport) _transport->Poll();
  // Handlers may connect, leave or disconnect; each frame is read only while still connected.
  while (!_inbox.empty() && _state != RoomClientState::Disconnected) {
    // The entry is moved out and popped before it is handled, because a handler that disconnects
    // clears the whole inbox.
    Inbound in = std::move(_inbox.front());
    _inbox.pop_front();
    if (in.closed) {
      // A kick received before the closing explains it better than the transport's own cause.
      Lost(_kickCause.value_or(*in.closed));
      break;
    }
    // Any frame proves the service is alive, not just the answer to a ping.
    _lastHeard = _clock.Now();
    auto message = wire::DecodeServer(in.frame);
    if (!message) {
      Lost(DisconnectCause::ProtocolError);
      break;
    }
    Handle(*message);
  }
  if (_state == RoomClientState::Disconnected) return;
  double now = _clock.Now();
  // The pause limit is tested before the silence limit, so when both have run out the targets hear
  // BackgroundTimeout.
  if (_pausedSince && now - *_pausedSince > _keepAliveInBackground)
    return Lost(DisconnectCause::BackgroundTimeout);
  if (now - _lastHeard > kTimeout) return Lost(DisconnectCause::ClientTimeout);
  if (_state == RoomClientState::Connecting) return;
  if (now - _lastPing >= kPingInterval) {
    _lastPing = now;
    // The service returns this time in its Pong, so no list of open pings is needed to measure the
    // round trip.
    SendMessage(wire::Ping{Millis(now)});
  }
  // The tiny allowance lets a frame that lands on the interval, but rounds to just below it, send
  // now instead of one frame later.
  if (_room && now - _lastSync >= kSyncInterval - 1e-6) {
    _lastSync = now;
    for (auto& [viewId, state] : _objects->CollectStates())
      SendMessage(wire::Sync{viewId, std::move(state)});
  }
}

void RoomClient::Handle(wire::ServerMessage& message) {
  using namespace wire;
  if (auto* welcome = std::get_if<Welcome>(&message)) {
    // A Welcome outside the connecting state would reset the session to the lobby side, so it is
    // ignored.
    if (_state != RoomClientState::Connecting) return;
    _region = welcome->region;
    // No round trip has been measured yet, so the estimate lags by the travel time until the first
    // Pong corrects it.
    SyncTime(welcome->serverTime, 0);
    _state = RoomClientState::ConnectedToMaster;
    if (_pausedSince) SendMessage(Pause{true});
    Notify([](RoomCallbacks& t) { t.OnConnected(); });
    // A target may have joined a room or disconnected in OnConnected; the client is then no longer
    // ready, and saying so would be false.
    if (_state == RoomClientState::ConnectedToMaster)
      Notify([](RoomCallbacks& t) { t.OnConnectedToMaster(); });
  } else if (auto* pong = std::get_if<Pong>(&message)) {
    // The unsigned difference survives a wrap of the millisecond clock: sent at 4294967290 and
    // answered at 34 gives 40 ms, so 0.04 s.
    double roundTrip = static_cast<uint32_t>(Millis(_clock.Now()) - pong->clientTime) / 1000.0;
    SyncTime(pong->serverTime, roundTrip);
  } else if (auto* kick = std::get_if<Kick>(&message)) {
    // Only noted here: the session ends when the closing arrives, and Serve then reports this
    // cause.
    _kickCause = static_cast<DisconnectCause>(kick->cause);
  } else if (std::holds_alternative<JoinedLobby>(message)) {
    _inLobby = true;
    Notify([](RoomCallbacks& t) { t.OnJoinedLobby(); });
  } else if (auto* list = std::get_if<RoomList>(&message)) {
    Notify([list](RoomCallbacks& t) { t.OnRoomListUpdate(list->rooms); });
  } else if (auto* friends = std::get_if<FriendList>(&message)) {
    Notify([friends](RoomCallbacks& t) { t.OnFriendListUpdate(friends->friends); });
  } else if (auto* failed = std::get_if<OpFailed>(&message)) {
    OnRefused(*failed);
  } else if (auto* joined = std::get_if<JoinedRoom>(&message)) {
    OnJoined(*joined);
  } else if (std::holds_alternative<LeftRoom>(message)) {
    EndRoom();
    _state = RoomClientState::ConnectedToMaster;
    Notify([](RoomCallbacks& t) { t.OnLeftRoom(); });
    if (_state == RoomClientState::ConnectedToMaster)
      Notify([](RoomCallbacks& t) { t.OnConnectedToMaster(); });
  } else if (_room) {
    HandleRoomMessage(message);
  }
}

void RoomClient::OnRefused(const wire::OpFailed& failed) {
  using wire::ClientMessage;
  using wire::IndexOf;
  auto code = static_cast<RoomErrorCode>(failed.code);
  const std::string& text = failed.message;
  // These four operations put the client in Joining, so a refusal of one must take it out again.
  bool joinOp = failed.op == IndexOf<wire::CreateRoom, ClientMessage>() ||
                failed.op == IndexOf<wire::JoinRoom, ClientMessage>() ||
                failed.op == IndexOf<wire::JoinRandom, ClientMessage>() ||
                failed.op == IndexOf<wire::JoinRandomOrCreate, ClientMessage>();
  // Done before the targets are told, so a failure callback can try another room at once.
  if (joinOp && _state == RoomClientState::Joining) _state = RoomClientState::ConnectedToMaster;
  if (failed.op == IndexOf<wire::CreateRoom, ClientMessage>()) {
    Notify([&](RoomCallbacks& t) { t.OnCreateRoomFailed(code, text); });
  } else if (failed.op == IndexOf<wire::JoinRoom, ClientMessage>()) {
    Notify([&](RoomCallbacks& t) { t.OnJoinRoomFailed(code, text); });
  } else if (failed.op == IndexOf<wire::JoinRandom, ClientMessage>() ||
             failed.op == IndexOf<wire::JoinRandomOrCreate, ClientMessage>()) {
    // The service names the making part as a refused CreateRoom, so this is the join's.
    Notify([&](RoomCallbacks& t) { t.OnJoinRandomFailed(code, text); });
  } else {
    std::string op = OpNameOf(failed.op);
    engine::Log::Warning("RoomClient: " + op + " refused: " + text);
    Notify([&](RoomCallbacks& t) { t.OnOperationRefused(op, code, text); });
  }
}

void RoomClient::OnJoined(wire::JoinedRoom& joined) {
  // A join that was not asked for, or that comes after the client moved on, must not replace the
  // current state.
  if (_state != RoomClientState::Joining) return;
  CurrentRoom room;
  room.name = std::move(joined.name);
  room.isOpen = joined.options.isOpen;
  room.isVisible = joined.options.isVisible;
  room.maxPlayers = joined.options.maxPlayers;
  room.customProperties = std::move(joined.options.customRoomProperties);
  room.propertiesListedInLobby = std::move(joined.options.customRoomPropertiesForLobby);
  room.masterOnlyProperties = joined.options.masterOnlyProperties;
  room.expectedUsers = std::move(joined.expectedUsers);
  room.players = std::move(joined.players);
  room.masterActor = joined.masterActor;
  room.localActor = joined.localActor;
  // MarkPlayers and the callbacks work on _room, so it is filled in before either runs.
  _room = std::move(room);
  MarkPlayers();
  _inLobby = false;
  _state = RoomClientState::Joined;
  // The first states go out one sync interval after joining, which leaves the join callbacks time
  // to set up objects.
  _lastSync = _clock.Now();
  if (joined.created) Notify([](RoomCallbacks& t) { t.OnCreatedRoom(); });
  // A target may have disconnected in OnCreatedRoom, which drops the room.
  if (_room) Notify([](RoomCallbacks& t) { t.OnJoinedRoom(); });
}

// Restores what the list promises after a change: ascending actor numbers and flags that agree
// with masterActor and localActor. Sorting moves the players, so a pointer into the list taken
// before this call may name someone else afterwards.
void RoomClient::MarkPlayers() {
  if (!_room) return;
  std::sort(_room->players.begin(), _room->players.end(),
            [](const RoomPlayer& a, const RoomPlayer& b) { return a.actorNumber < b.actorNumber; });
  for (auto& p : _room->players) {
    p.isMasterClient = p.actorNumber == _room->masterActor;
    p.isLocal = p.actorNumber == _room->localActor;
  }
}

RoomPlayer* RoomClient::MutablePlayer(int32_t actor) {
  if (!_room) return nullptr;
  for (auto& p : _room->players)
    if (p.actorNumber == actor) return &p;
  return nullptr;
}

void RoomClient::HandleRoomMessage(wire::ServerMessage& message) {
  using namespace wire;
  // This reference is valid only until a Notify: a target may disconnect, which destroys the room.
  // Branches therefore notify last, and hand over copies of players instead of references into the
  // list.
  CurrentRoom& room = *_room;
  if (auto* entered = std::get_if<PlayerEntered>(&message)) {
    room.players.push_back(entered->player);
    MarkPlayers();
    // Sorting may have moved the new player away from the end, and MarkPlayers has set its flags,
    // so it is looked up again and not taken from the message.
    RoomPlayer player = *MutablePlayer(entered->player.actorNumber);
    Notify([&](RoomCallbacks& t) { t.OnPlayerEnteredRoom(player); });
  } else if (auto* left = std::get_if<PlayerLeft>(&message)) {
    RoomPlayer* p = MutablePlayer(left->actor);
    if (!p) return;
    // Copied before the erase, because the targets still need the player's details.
    RoomPlayer player = *p;
    std::erase_if(room.players, [&](const RoomPlayer& x) { return x.actorNumber == left->actor; });
    _objects->RemoveOwnedBy(left->actor);
    Notify([&](RoomCallbacks& t) { t.OnPlayerLeftRoom(player); });
  } else if (auto* master = std::get_if<MasterSwitched>(&message)) {
    room.masterActor = master->actor;
    MarkPlayers();
    RoomPlayer* p = MutablePlayer(master->actor);
    // The new master number is kept even when that player is not in the list; only the callback is
    // left out.
    if (!p) return;
    RoomPlayer player = *p;
    Notify([&](RoomCallbacks& t) { t.OnMasterClientSwitched(player); });
  } else if (auto* changed = std::get_if<PropertiesChanged>(&message)) {
    // A null value stands for removal: a batch with map set to "a" and round set to null stores
    // map and erases round. Keys not in the batch keep their values.
    for (const auto& [key, value] : changed->changed) {
      if (value.IsNull())
        room.customProperties.erase(key);
      else
        room.customProperties[key] = value;
    }
    Notify([&](RoomCallbacks& t) { t.OnRoomPropertiesUpdate(changed->changed); });
  } else if (auto* flags = std::get_if<RoomFlags>(&message)) {
    room.isOpen = flags->isOpen;
    room.isVisible = flags->isVisible;
  } else if (auto* keys = std::get_if<LobbyKeys>(&message)) {
    room.propertiesListedInLobby = std::move(keys->keys);
  } else if (auto* nick = std::get_if<NickNameChanged>(&message)) {
    if (RoomPlayer* p = MutablePlayer(nick->actor)) p->nickName = nick->nickName;
  } else if (auto* rpc = std::get_if<RpcIn>(&message)) {
    if (NetworkView* view = _objects->Find(rpc->viewId))
      view->Invoke(rpc->method, rpc->args, rpc->sender);
    else
      engine::Log::Warning("RoomClient: remote call " + rpc->method + " for unknown view " +
                           std::to_string(rpc->viewId));
  } else if (auto* event = std::get_if<EventIn>(&message)) {
    Notify([&](RoomCallbacks& t) { t.OnEvent(event->code, event->payload, event->sender); });
  } else if (auto* made = std::get_if<Instantiated>(&message)) {
    // An id that already has an object keeps it, so a repeated announcement makes no second one.
    if (!_objects->Find(made->object.viewId)) _objects->Create(made->object);
  } else if (auto* gone = std::get_if<Destroyed>(&message)) {
    _objects->Remove(gone->viewId);
  } else if (auto* synced = std::get_if<Synced>(&message)) {
    if (NetworkView* view = _objects->Find(synced->viewId)) view->ApplyState(synced->state);
  }
}

bool RoomClient::SetNickName(std::string nickName) {
  // Stored even when it cannot be sent now, since the next Hello carries it; false then means only
  // that no message went out.
  _settings.nickName = nickName;
  if (!IsConnectedAndReady() && _state != RoomClientState::Joining) return false;
  return SendMessage(wire::SetNickName{std::move(nickName)});
}

bool RoomClient::JoinLobby() {
  if (_state != RoomClientState::ConnectedToMaster) return false;
  return SendMessage(wire::JoinLobby{});
}

bool RoomClient::GetCustomRoomList(std::string filter) {
  if (_state != RoomClientState::ConnectedToMaster) return false;
  return SendMessage(wire::GetRoomList{std::move(filter)});
}

bool RoomClient::FindFriends(std::vector<std::string> userIds) {
  if (!IsConnectedAndReady()) return false;
  return SendMessage(wire::FindFriends{std::move(userIds)});
}

// Joining is entered only once the request is sent, so a failed send leaves the client free to try
// again. Until JoinedRoom or OpFailed arrives, that state turns away further room requests. The
// same holds for the other ways into a room below.
bool RoomClient::CreateRoom(std::string name, RoomOptions options,
                            std::vector<std::string> expectedUsers) {
  if (_state != RoomClientState::ConnectedToMaster) return false;
  if (!SendMessage(wire::CreateRoom{std::move(name), std::move(options), std::move(expectedUsers)}))
    return false;
  _state = RoomClientState::Joining;
  return true;
}

bool RoomClient::JoinRoom(std::string name, std::vector<std::string> expectedUsers) {
  if (_state != RoomClientState::ConnectedToMaster) return false;
  if (!SendMessage(wire::JoinRoom{std::move(name), std::move(expectedUsers), false})) return false;
  _state = RoomClientState::Joining;
  return true;
}

bool RoomClient::RejoinRoom(std::string name) {
  if (_state != RoomClientState::ConnectedToMaster) return false;
  // The same message as JoinRoom, told apart by the last field; a rejoin names no expected users.
  if (!SendMessage(wire::JoinRoom{std::move(name), {}, true})) return false;
  _state = RoomClientState::Joining;
  return true;
}

bool RoomClient::JoinRandomRoom(std::string filter, uint8_t maxPlayers,
                                std::vector<std::string> expectedUsers) {
  if (_state != RoomClientState::ConnectedToMaster) return false;
  if (!SendMessage(wire::JoinRandom{std::move(filter), maxPlayers, std::move(expectedUsers)}))
    return false;
  _state = RoomClientState::Joining;
  return true;
}

// A refusal reaches the targets as OnCreateRoomFailed or OnJoinRandomFailed, depending on the
// operation the service names; both bring the state back to ConnectedToMaster.
bool RoomClient::JoinRandomOrCreateRoom(std::string filter, uint8_t maxPlayers,
                                        std::vector<std::string> expectedUsers, std::string name,
                                        RoomOptions options) {
  if (_state != RoomClientState::ConnectedToMaster) return false;
  if (!SendMessage(wire::JoinRandomOrCreate{std::move(filter), maxPlayers,
                                            std::move(expectedUsers), std::move(name),
                                            std::move(options)}))
    return false;
  _state = RoomClientState::Joining;
  return true;
}

bool RoomClient::LeaveRoom() {
  if (_state != RoomClientState::Joined) return false;
  if (!SendMessage(wire::LeaveRoom{})) return false;
  // The room and its objects stay until LeftRoom arrives; meanwhile, requests that need the Joined
  // state return false.
  _state = RoomClientState::Leaving;
  return true;
}

const RoomPlayer* RoomClient::LocalPlayer() const {
  return _room ? _room->Player(_room->localActor) : nullptr;
}

const RoomPlayer* RoomClient::MasterClient() const {
  // Null outside a room, and also when the master is not in the player list.
  return _room ? _room->Player(_room->masterActor) : nullptr;
}

bool RoomClient::IsMasterClient() const { return _room && _room->masterActor == _room->localActor; }

// The 1 outside a room gives offline remote calls a sender, which NetworkView then accepts as the
// owner.
int32_t RoomClient::LocalActorNumber() const { return _room ? _room->localActor : 1; }

// The local cache does not change here but when the service reports the change, so a read right
// after this call still gives the old values.
bool RoomClient::SetRoomProperties(RoomProperties batch) {
  if (_state != RoomClientState::Joined || batch.empty()) return false;
  return SendMessage(wire::SetProperties{std::move(batch)});
}

bool RoomClient::AppendLobbyKey(std::string key) {
  if (_state != RoomClientState::Joined) return false;
  return SendMessage(wire::AppendLobbyKey{std::move(key)});
}

bool RoomClient::SetRoomOpen(bool open) {
  if (_state != RoomClientState::Joined) return false;
  // The fields form two pairs, open and visible, each a mark that it is to change and then its
  // value; the unmarked pair is left as it is.
  return SendMessage(wire::SetRoomFlags{true, open, false, false});
}

bool RoomClient::SetRoomVisible(bool visible) {
  if (_state != RoomClientState::Joined) return false;
  return SendMessage(wire::SetRoomFlags{false, false, true, visible});
}

bool RoomClient::SetMasterClient(int32_t actor) {
  if (_state != RoomClientState::Joined) return false;
  // The master known here is sent along with the wanted one, so that the service can tell a
  // request based on an outdated master.
  return SendMessage(wire::SetMaster{actor, _room->masterActor});
}

bool RoomClient::RaiseEvent(uint8_t code, RoomValue payload, ReceiverGroup receivers) {
  if (_state != RoomClientState::Joined) return false;
  return SendMessage(wire::RaiseEvent{code, static_cast<uint8_t>(receivers), std::move(payload)});
}

bool RoomClient::Rpc(int32_t viewId, const std::string& method, RoomValue::Array args,
                     RpcTarget target) {
  if (_state != RoomClientState::Joined) return false;
  return SendMessage(wire::Rpc{viewId, method, static_cast<uint8_t>(target), std::move(args)});
}

void RoomClient::SetPrefabPool(RoomObjectPool* pool) { _objects->SetPool(pool); }

NetworkView* RoomClient::FindView(int32_t viewId) const { return _objects->Find(viewId); }

engine::GameObject* RoomClient::Instantiate(const std::string& prefabName, engine::Vec3 position,
                                            engine::Vec3 rotation, RoomValue::Array data) {
  if (_state != RoomClientState::Joined) return nullptr;
  return Spawn(prefabName, position, rotation, std::move(data), false);
}

engine::GameObject* RoomClient::InstantiateRoomObject(const std::string& prefabName,
                                                      engine::Vec3 position, engine::Vec3 rotation,
                                                      RoomValue::Array data) {
  if (!IsMasterClient()) return nullptr;
  return Spawn(prefabName, position, rotation, std::move(data), true);
}

// Makes the object here at once, without waiting for the service, and announces it with the same
// description. A null result means that nothing was announced: there was no free view id, the
// message was too large or the object could not be made.
engine::GameObject* RoomClient::Spawn(const std::string& prefabName, engine::Vec3 position,
                                      engine::Vec3 rotation, RoomValue::Array data,
                                      bool roomObject) {
  RoomObjectInfo info;
  info.roomObject = roomObject;
  // Owner 0 means no single player, so NetworkView counts the current master as the owner, even
  // after the master changes.
  info.ownerActor = roomObject ? 0 : _room->localActor;
  info.viewId = _objects->AllocateViewId(info.ownerActor);
  info.prefabName = prefabName;
  info.position[0] = position.x, info.position[1] = position.y, info.position[2] = position.z;
  info.rotation[0] = rotation.x, info.rotation[1] = rotation.y, info.rotation[2] = rotation.z;
  info.data = std::move(data);
  if (info.viewId == 0) return nullptr;
  // Checked before the object is made, so that one the service could not take is never made.
  std::string frame = wire::Encode(wire::ClientMessage(wire::Instantiate{info}));
  if (frame.empty()) return nullptr;
  engine::GameObject* object = _objects->Create(info);
  if (object) SendFrame(std::move(frame));
  return object;
}

bool RoomClient::Destroy(NetworkView* view) {
  if (!view || _state != RoomClientState::Joined || !view->IsMine()) return false;
  // Read before Remove, which may take the view along with its object.
  int32_t viewId = view->ViewId();
  _objects->Remove(viewId);
  return SendMessage(wire::DestroyObject{viewId});
}

bool RoomClient::DestroyAll() {
  if (!IsMasterClient()) return false;
  // Local objects go at once, whoever owns them, and the message asks the service to do the same
  // for the room.
  _objects->Clear();
  return SendMessage(wire::DestroyAll{});
}

}  // namespace platform
