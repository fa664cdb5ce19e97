/*
 * Applies the room protocol: which messages a connection may send at which stage, and what goes
 * back. Frames enter through Received, which decodes them and passes them to Dispatch; that checks
 * whether the peer has to be inside or outside a room and calls the handler. Answers leave through
 * Send or ToRoom to the RoomServerOutput. Closed, Drop and Kick all end in Forget, which takes the
 * peer out of its room and erases it, so a Peer reference is dead after any of them. Nothing here
 * locks, so calls must not overlap.
 */
#include "devtools/rooms/RoomServerLogic.h"

#include <cmath>

#include "devtools/rooms/RoomFilter.h"
#include "devtools/rooms/RoomServerState.h"
#include "devtools/server/RoomTicket.h"

namespace roomserver {

namespace wire = platform::wire;
using platform::DisconnectCause;
using platform::RoomErrorCode;

namespace {

// The length is in bytes. Bytes from 0x80 up pass, so UTF-8 ids are accepted; without the cast, a
// signed char would make them negative and they would count as control characters.
bool PrintableId(std::string_view text, size_t maxLength) {
  if (text.empty() || text.size() > maxLength) return false;
  for (char c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
  return true;
}

}  // namespace

RoomServerLogic::RoomServerLogic(const engine::Clock& clock, RoomServerOutput& output,
                                 RoomServerSettings settings)
    : _clock(clock),
      _output(output),
      _settings(std::move(settings)),
      _state(std::make_unique<State>()) {
  // From here on checkTicket is set, so OnHello calls it without a test. The default checks the
  // ticket against the app and user that the hello claims, with the time from UnixNow and not from
  // _clock.
  if (!_settings.checkTicket) {
    _settings.checkTicket = [](std::string_view app, std::string_view user, std::string_view t) {
      return devserver::RoomTicket::Verify(devserver::RoomTicket::RunKey(), t, app, user,
                                           devserver::RoomTicket::UnixNow());
    };
  }
}

RoomServerLogic::~RoomServerLogic() = default;

uint32_t RoomServerLogic::ServerTime() const {
  auto ms = static_cast<uint64_t>(std::llround(_clock.Now() * 1000.0));
  // Cut to 32 bits, so the value wraps about every 49.7 days: a sum of 4294967300 ms comes out as
  // 4.
  return static_cast<uint32_t>(ms + _settings.serverTimeOffsetMs);
}

size_t RoomServerLogic::ConnectionCount() const { return _state->peers.size(); }
size_t RoomServerLogic::RoomCount() const { return _state->rooms.size(); }

std::optional<ConnectionId> RoomServerLogic::ConnectionOf(std::string_view appId,
                                                          std::string_view userId) const {
  // Walks the peers in turn. A peer that has not passed its hello belongs to no user yet and is
  // skipped.
  for (const auto& [id, peer] : _state->peers)
    if (peer.hello && peer.appId == appId && peer.userId == userId) return id;
  return std::nullopt;
}

RoomServerLogic::Peer* RoomServerLogic::PeerOf(ConnectionId connection) {
  auto it = _state->peers.find(connection);
  return it == _state->peers.end() ? nullptr : &it->second;
}

// Null both for a peer in no room and for a key whose room no longer exists.
RoomServerLogic::Room* RoomServerLogic::RoomOf(const Peer& peer) {
  if (peer.roomKey.empty()) return nullptr;
  auto it = _state->rooms.find(peer.roomKey);
  return it == _state->rooms.end() ? nullptr : it->second.get();
}

void RoomServerLogic::Opened(ConnectionId connection) {
  Peer peer;
  peer.id = connection;
  // The hello limit in Tick runs from this moment, as no frame has been heard yet.
  peer.openedAt = peer.lastHeard = _clock.Now();
  _state->peers[connection] = std::move(peer);
}

void RoomServerLogic::Received(ConnectionId connection, std::string_view frame) {
  Peer* peer = PeerOf(connection);
  // Frames can still arrive from a connection already forgotten, such as those under way when it
  // was kicked; they are ignored.
  if (!peer) return;
  peer->lastHeard = _clock.Now();
  auto message = wire::DecodeClient(frame);
  if (!message) return Kick(*peer, DisconnectCause::ProtocolError);
  bool isHello = std::holds_alternative<wire::Hello>(*message);
  // One comparison covers both errors: a second hello (true and true) and any other message before
  // the hello (false and false).
  if (isHello == peer->hello) return Kick(*peer, DisconnectCause::ProtocolError);
  Dispatch(*peer, *message);
}

void RoomServerLogic::Closed(ConnectionId connection) { Forget(connection); }

void RoomServerLogic::Drop(ConnectionId connection) {
  // Unlike Kick, this sends no message first, so the client gets no cause from the server.
  if (!PeerOf(connection)) return;
  Forget(connection);
  _output.Close(connection);
}

void RoomServerLogic::Forget(ConnectionId connection) {
  Peer* peer = PeerOf(connection);
  if (!peer) return;
  // Leave needs the peer, so it comes before the erase. A second Forget for the same connection
  // finds no peer and does nothing.
  Leave(*peer, false);
  _state->peers.erase(connection);
}

void RoomServerLogic::Tick() {
  double now = _clock.Now();
  // Ids are gathered first because Kick erases from the map being walked. Each is looked up again
  // before its kick, so one that has gone meanwhile is skipped.
  std::vector<ConnectionId> late;
  for (const auto& [id, peer] : _state->peers) {
    double limit = peer.hello ? _settings.idleTimeoutSeconds : _settings.helloTimeoutSeconds;
    if (now - peer.lastHeard > limit) late.push_back(id);
  }
  for (ConnectionId id : late)
    if (Peer* peer = PeerOf(id)) Kick(*peer, DisconnectCause::ServerTimeout);
}

void RoomServerLogic::Send(ConnectionId connection, const wire::ServerMessage& message) {
  std::string frame = wire::Encode(message);
  // A message that encodes to nothing is not sent.
  if (!frame.empty()) _output.Send(connection, std::move(frame));
}

// The id is copied because Forget destroys the peer that the reference names; callers must not
// touch the peer afterwards either. The message goes out before Close, since an output may drop
// frames for a connection it has closed.
void RoomServerLogic::Kick(Peer& peer, DisconnectCause cause) {
  ConnectionId id = peer.id;
  Send(id, wire::Kick{static_cast<uint8_t>(cause)});
  Forget(id);
  _output.Close(id);
}

// Answers one request and leaves the connection open, where Kick ends it; op tells the client
// which request failed.
void RoomServerLogic::Refuse(Peer& peer, uint8_t op, RoomErrorCode code, std::string_view message) {
  Send(peer.id, wire::OpFailed{op, static_cast<int32_t>(code), std::string(message)});
}

void RoomServerLogic::OnHello(Peer& peer, wire::Hello& hello) {
  // The checks stop at the first failure, so the ticket is checked only for ids of acceptable form
  // and length. The nickname is limited in length alone and may be empty.
  bool ok = hello.version == wire::kVersion && PrintableId(hello.appId, _settings.maxIdLength) &&
            PrintableId(hello.userId, _settings.maxIdLength) &&
            hello.nickName.size() <= _settings.maxIdLength &&
            _settings.checkTicket(hello.appId, hello.userId, hello.ticket);
  if (!ok) return Kick(peer, DisconnectCause::InvalidAuthentication);
  // One live connection per user: the newer one wins, the older one is told why it went.
  ConnectionId self = peer.id;
  // This peer's own hello flag is still unset, so the search cannot find the connection that is
  // logging in.
  if (auto old = ConnectionOf(hello.appId, hello.userId))
    if (Peer* previous = PeerOf(*old)) Kick(*previous, DisconnectCause::DuplicateLogin);
  // Looked up again, since kicking the older connection has erased an entry from the peers.
  Peer* me = PeerOf(self);
  // From here Received accepts other messages from this peer, and ConnectionOf can find it.
  me->hello = true;
  me->appId = std::move(hello.appId);
  me->userId = std::move(hello.userId);
  me->nickName = std::move(hello.nickName);
  Send(self, wire::Welcome{_settings.region, ServerTime()});
}

void RoomServerLogic::Dispatch(Peer& peer, wire::ClientMessage& message) {
  Room* room = RoomOf(peer);
  // Both guards send the refusal themselves and return false, so a branch only has to test them. A
  // handler behind needRoom can therefore use *room without a null check.
  auto needRoom = [&](auto& m) {
    using M = std::decay_t<decltype(m)>;
    if (!room) Refuse<M>(peer, RoomErrorCode::InvalidOperation, "not in a room");
    return room != nullptr;
  };
  auto outsideRoom = [&](auto& m) {
    using M = std::decay_t<decltype(m)>;
    if (room) Refuse<M>(peer, RoomErrorCode::InvalidOperation, "already in a room");
    return room == nullptr;
  };
  std::visit(
      [&](auto& m) {
        using M = std::decay_t<decltype(m)>;
        if constexpr (std::is_same_v<M, wire::Hello>) {
          // May kick the peer and so destroy it; nothing after this call uses the reference.
          OnHello(peer, m);
        } else if constexpr (std::is_same_v<M, wire::Ping>) {
          // Echoing the client's own time lets it measure the round trip without storing anything:
          // sent at 100 and answered at 160 makes 60.
          Send(peer.id, wire::Pong{m.clientTime, ServerTime()});
        } else if constexpr (std::is_same_v<M, wire::Pause>) {
          peer.paused = m.paused;
        } else if constexpr (std::is_same_v<M, wire::JoinLobby>) {
          if (outsideRoom(m)) {
            peer.inLobby = true;
            Send(peer.id, wire::JoinedLobby{});
          }
        } else if constexpr (std::is_same_v<M, wire::GetRoomList>) {
          if (outsideRoom(m)) OnRoomList(peer, m);
        } else if constexpr (std::is_same_v<M, wire::CreateRoom>) {
          if (outsideRoom(m)) OnCreate(peer, m);
        } else if constexpr (std::is_same_v<M, wire::JoinRoom>) {
          if (outsideRoom(m)) OnJoin(peer, m);
        } else if constexpr (std::is_same_v<M, wire::JoinRandom>) {
          if (outsideRoom(m)) OnJoinRandom(peer, m);
        } else if constexpr (std::is_same_v<M, wire::JoinRandomOrCreate>) {
          if (outsideRoom(m)) OnJoinRandomOrCreate(peer, m);
        } else if constexpr (std::is_same_v<M, wire::LeaveRoom>) {
          if (needRoom(m)) Leave(peer, true);
        } else if constexpr (std::is_same_v<M, wire::SetProperties>) {
          if (needRoom(m)) OnSetProperties(peer, *room, m);
        } else if constexpr (std::is_same_v<M, wire::AppendLobbyKey>) {
          if (needRoom(m)) OnAppendLobbyKey(peer, *room, m);
        } else if constexpr (std::is_same_v<M, wire::SetRoomFlags>) {
          if (needRoom(m)) OnSetRoomFlags(peer, *room, m);
        } else if constexpr (std::is_same_v<M, wire::SetMaster>) {
          if (needRoom(m)) OnSetMaster(peer, *room, m);
        } else if constexpr (std::is_same_v<M, wire::SetNickName>) {
          // No room guard: a nickname can change inside or outside a room, and the friend lookup
          // below is open to both as well.
          OnSetNickName(peer, m);
        } else if constexpr (std::is_same_v<M, wire::FindFriends>) {
          OnFindFriends(peer, m);
        } else if constexpr (std::is_same_v<M, wire::Rpc>) {
          if (needRoom(m)) OnRpc(peer, *room, m);
        } else if constexpr (std::is_same_v<M, wire::RaiseEvent>) {
          if (needRoom(m)) OnRaiseEvent(peer, *room, m);
        } else if constexpr (std::is_same_v<M, wire::Instantiate>) {
          if (needRoom(m)) OnInstantiate(peer, *room, m);
        } else if constexpr (std::is_same_v<M, wire::DestroyObject>) {
          if (needRoom(m)) OnDestroy(peer, *room, m);
        } else if constexpr (std::is_same_v<M, wire::DestroyAll>) {
          if (needRoom(m)) OnDestroyAll(peer, *room);
        } else if constexpr (std::is_same_v<M, wire::Sync>) {
          if (needRoom(m)) OnSync(peer, *room, m);
        }
      },
      message);
}

platform::RoomInfo RoomServerLogic::InfoOf(const Room& room) const {
  platform::RoomInfo info;
  info.name = room.name;
  info.playerCount = static_cast<int32_t>(room.players.size());
  info.maxPlayers = room.options.maxPlayers;
  info.isOpen = room.options.isOpen;
  info.isVisible = room.options.isVisible;
  // Copies only the properties listed for the lobby: with C0 = 2 and X = 5 set and C0 and C1
  // listed, the result holds C0 alone. Since filters run on this result, they cannot match on an
  // unlisted property.
  for (const auto& key : room.options.customRoomPropertiesForLobby) {
    auto it = room.options.customRoomProperties.find(key);
    if (it != room.options.customRoomProperties.end()) info.customProperties[key] = it->second;
  }
  return info;
}

void RoomServerLogic::OnRoomList(Peer& peer, const wire::GetRoomList& request) {
  auto filter = RoomFilter::Parse(request.filter);
  if (!filter) return Refuse<wire::GetRoomList>(peer, RoomErrorCode::InvalidFilter, "bad filter");
  wire::RoomList list;
  for (const auto& [key, room] : _state->rooms) {
    // Rooms of other apps stay hidden. Closed or full rooms are still listed, and the client can
    // tell them by isOpen and the player counts.
    if (room->appId != peer.appId || !room->options.isVisible) continue;
    auto info = InfoOf(*room);
    // Tested before the room is added, so only matches count toward the limit below.
    if (!filter->Matches(info.customProperties)) continue;
    list.rooms.push_back(std::move(info));
    // The answer must fit one frame: a lobby this busy lists its first rooms only.
    if (list.rooms.size() >= 200) break;
  }
  Send(peer.id, list);
}

void RoomServerLogic::OnFindFriends(Peer& peer, const wire::FindFriends& request) {
  if (request.userIds.size() > _settings.maxFriendsPerLookup)
    return Refuse<wire::FindFriends>(peer, RoomErrorCode::TooLarge, "too many user ids");
  wire::FriendList list;
  // Gives one entry per requested id, in the order asked, repeats included; an unknown id keeps
  // the default flags. Each lookup walks the peers, so the cap above also bounds the work.
  for (const auto& userId : request.userIds) {
    platform::FriendInfo info;
    info.userId = userId;
    // Searches the asker's own app only, so a user of the same name in another app does not show
    // as online.
    if (auto id = ConnectionOf(peer.appId, userId)) {
      const Peer* other = _state->Find(*id);
      info.isOnline = true;
      if (const Room* room = other ? RoomOf(*other) : nullptr) {
        info.isInRoom = true;
        info.room = room->name;
      }
    }
    list.friends.push_back(std::move(info));
  }
  Send(peer.id, list);
}

void RoomServerLogic::OnSetNickName(Peer& peer, wire::SetNickName& request) {
  if (request.nickName.size() > _settings.maxIdLength)
    return Refuse<wire::SetNickName>(peer, RoomErrorCode::TooLarge, "nickname too long");
  peer.nickName = std::move(request.nickName);
  // Outside a room only the peer's own record changes and nobody is told.
  if (Room* room = RoomOf(peer)) ToRoom(*room, wire::NickNameChanged{peer.actor, peer.nickName});
}

void RoomServerLogic::ToRoom(const Room& room, const wire::ServerMessage& message,
                             int32_t exceptActor, int32_t lastActor) {
  // Encoded once, and the same bytes go to each receiver.
  std::string frame = wire::Encode(message);
  if (frame.empty()) return;
  const ConnectionId* last = nullptr;
  for (const auto& [actor, connection] : room.players) {
    if (actor == exceptActor) continue;
    // This player gets the frame after all the others: with players 1, 2 and 3, exceptActor 2 and
    // lastActor 1, it goes to 3 and then to 1. If both name the same player, the exception wins
    // and that player gets nothing.
    if (actor == lastActor) {
      last = &connection;
      continue;
    }
    _output.Send(connection, frame);
  }
  // The pointer leads into room.players, so the player list must not change while the frame goes
  // out.
  if (last) _output.Send(*last, frame);
}

}  // namespace roomserver
