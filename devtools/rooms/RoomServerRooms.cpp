/*
 * Decides what a player may do to rooms and relays the outcome to the others in them. Creating,
 * joining and random joining run their own checks, ask CanEnter for a place and meet in Enter,
 * which numbers the player and tells it of the room; Leave undoes that and passes on the master
 * role. The handlers for properties, flags, master, calls, events and objects check rights and
 * sizes before they touch the Room or broadcast through ToRoom, so a refusal leaves the room as it
 * was. A room stays in the state's map only while it has players.
 */
#include <algorithm>
#include <cctype>
#include <charconv>
#include <utility>

#include "devtools/rooms/RoomFilter.h"
#include "devtools/rooms/RoomServerLogic.h"
#include "devtools/rooms/RoomServerState.h"

namespace roomserver {

namespace wire = platform::wire;
using platform::RoomErrorCode;
using platform::RoomObjectInfo;
using platform::RoomValue;

namespace {

// View ids are split into ranges by owner: 1 to 999 are room objects (owner 0), 3001 to 3999
// belong to actor 3. OnInstantiate enforces this.
constexpr int32_t kViewIdsPerActor = 1000;
constexpr const char* kUserIdKeyPrefix = "userid_";

bool Contains(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

// "don3" and "userid_3" belong to actor 3: a non-empty prefix, then exactly its number.
bool IsActorKey(const std::string& key, int32_t actor) {
  // For actor 3, "don13" ends with the right digit but the '1' before it makes the number 13, so
  // it is refused. A bare "3" fails the length test, which also keeps the index below in range.
  std::string digits = std::to_string(actor);
  return key.size() > digits.size() && key.ends_with(digits) &&
         !std::isdigit(static_cast<unsigned char>(key[key.size() - digits.size() - 1]));
}

// Key bytes plus the encoded value, per entry. OnSetProperties adds and subtracts the same sum
// entry by entry, so the two must change together.
size_t PropertiesBytes(const platform::RoomProperties& props) {
  size_t total = 0;
  for (const auto& [key, value] : props) total += key.size() + wire::EncodedSize(value);
  return total;
}

size_t ArrayBytes(const RoomValue::Array& values) { return wire::EncodedSize(RoomValue(values)); }

}  // namespace

// Returns the reason for a refusal, or nothing when the peer may enter. With maxPlayers 4, two
// players inside and one absent expected user, a newcomer needs 2 + 1 + 1 = 4 places and fits; a
// second absent expected user makes it 5 and the answer is GameFull.
std::optional<RoomErrorCode> RoomServerLogic::CanEnter(
    const Room& room, const Peer& peer, const std::vector<std::string>& expected) const {
  if (!room.options.isOpen) return RoomErrorCode::GameClosed;
  for (const auto& [actor, connection] : room.players) {
    // Compared by user id, not connection: a user whose old connection still holds a place must
    // leave it before coming in on a new one, rejoins included.
    const Peer* other = _state->Find(connection);
    if (other && other->userId == peer.userId) return RoomErrorCode::JoinFailedPeerAlreadyJoined;
  }
  // Zero means no limit, so there are no places to reserve.
  if (room.options.maxPlayers == 0) return std::nullopt;
  std::vector<std::string> present;
  for (const auto& [actor, connection] : room.players)
    if (const Peer* other = _state->Find(connection)) present.push_back(other->userId);
  // Reserved slots: expected users not in the room, the joiner's own new ones included.
  std::vector<std::string> reserved;
  // Skips the joiner, who is already the + 1 below, and anyone present or already counted, so a
  // user named both by the room and by the request takes one place.
  auto reserve = [&](const std::string& user) {
    if (user != peer.userId && !Contains(present, user) && !Contains(reserved, user))
      reserved.push_back(user);
  };
  for (const auto& user : room.expectedUsers) reserve(user);
  for (const auto& user : expected) reserve(user);
  size_t needed = room.players.size() + 1 + reserved.size();
  if (needed > room.options.maxPlayers) return RoomErrorCode::GameFull;
  return std::nullopt;
}

void RoomServerLogic::OnCreate(Peer& peer, wire::CreateRoom& request) {
  using M = wire::CreateRoom;
  // Taking the code also clears it, so a forced refusal hits one request and the next goes
  // through.
  if (auto code = std::exchange(_refuseCreate, std::nullopt))
    return Refuse<M>(peer, *code, "refused");
  auto& options = request.options;
  if (request.name.empty()) request.name = "room_" + std::to_string(++_state->nameSeq);
  if (request.name.size() > _settings.maxIdLength ||
      request.expectedUsers.size() > _settings.maxExpectedUsers ||
      options.customRoomPropertiesForLobby.size() > _settings.maxLobbyKeys ||
      options.openPropertyPrefixes.size() > _settings.maxLobbyKeys ||
      options.actorPropertyPrefixes.size() > _settings.maxLobbyKeys ||
      options.customRoomProperties.size() > _settings.maxRoomPropertyCount ||
      PropertiesBytes(options.customRoomProperties) > _settings.maxRoomPropertiesBytes)
    return Refuse<M>(peer, RoomErrorCode::TooLarge, "room too large");
  // Rooms of all apps share one map, so this app's are counted by a scan.
  size_t rooms = 0;
  for (const auto& [key, room] : _state->rooms) rooms += room->appId == peer.appId ? 1 : 0;
  if (rooms >= _settings.maxRoomsPerApp)
    return Refuse<M>(peer, RoomErrorCode::TooLarge, "too many rooms");
  std::string key = State::Key(peer.appId, request.name);
  if (_state->rooms.count(key))
    return Refuse<M>(peer, RoomErrorCode::GameIdAlreadyExists, "a room of that name exists");
  // Null stands for "no such property", as in OnSetProperties, so none is ever stored. The limits
  // above still counted these entries.
  for (auto it = options.customRoomProperties.begin(); it != options.customRoomProperties.end();)
    it = it->second.IsNull() ? options.customRoomProperties.erase(it) : std::next(it);
  auto room = std::make_unique<Room>();
  room->key = key;
  room->appId = peer.appId;
  room->name = request.name;
  room->options = std::move(options);
  // Rising and unique; FindRandom breaks ties with it.
  room->createdSeq = ++_state->roomSeq;
  // Asked while the room is still outside the map, so a refusal just drops it. With maxPlayers 2
  // and two expected users besides the creator, 0 + 1 + 2 = 3 places are needed and the room is
  // never made.
  if (auto code = CanEnter(*room, peer, request.expectedUsers)) {
    return Refuse<M>(peer, *code, "the room cannot hold its expected users");
  }
  // The creator enters at once because Leave erases a room only when its last player goes; one
  // left here without players would stay in the map.
  Room& placed = *(_state->rooms[key] = std::move(room));
  Enter(peer, placed, true, std::nullopt, request.expectedUsers);
}

void RoomServerLogic::OnJoin(Peer& peer, const wire::JoinRoom& request) {
  using M = wire::JoinRoom;
  if (auto code = std::exchange(_refuseJoin, std::nullopt))
    return Refuse<M>(peer, *code, "refused");
  if (request.expectedUsers.size() > _settings.maxExpectedUsers)
    return Refuse<M>(peer, RoomErrorCode::TooLarge, "too many expected users");
  auto it = _state->rooms.find(State::Key(peer.appId, request.name));
  if (it == _state->rooms.end())
    return Refuse<M>(peer, RoomErrorCode::GameDoesNotExist, "no such room");
  Room& room = *it->second;
  std::optional<int32_t> actor;
  // A rejoin gives the user the actor number it had before, so objects and keys tied to that
  // number fit again. The record lives as long as the room, which ends when its last player
  // leaves.
  if (request.rejoin) {
    auto past = room.pastActors.find(peer.userId);
    if (past == room.pastActors.end())
      return Refuse<M>(peer, RoomErrorCode::JoinFailedWithRejoinerNotFound, "never in the room");
    actor = past->second;
  }
  auto open = room.options.isOpen;
  if (request.rejoin) room.options.isOpen = true;  // a closed room takes its own players back
  auto code = CanEnter(room, peer, request.expectedUsers);
  // Put back before either way out: Enter copies the options into the joiner's JoinedRoom, which
  // must show the real flag.
  room.options.isOpen = open;
  if (code) return Refuse<M>(peer, *code, "cannot join");
  Enter(peer, room, false, actor, request.expectedUsers);
}

RoomServerLogic::Room* RoomServerLogic::FindRandom(const Peer& peer, const RoomFilter& filter,
                                                   uint8_t maxPlayers,
                                                   const std::vector<std::string>& expectedUsers) {
  // Fill-room: the fullest room that fits, and of those the oldest.
  Room* best = nullptr;
  for (const auto& [key, room] : _state->rooms) {
    if (room->appId != peer.appId || !room->options.isVisible) continue;
    // Zero accepts a room of any size; otherwise the limit must be equal, so a request for 4
    // passes over a room for 8 even if it has space.
    if (maxPlayers && room->options.maxPlayers != maxPlayers) continue;
    // The filter sees the properties InfoOf gives out for the room, not the room's own table.
    if (!filter.Matches(InfoOf(*room).customProperties)) continue;
    // A returned code means the peer cannot enter, so the room is skipped.
    if (CanEnter(*room, peer, expectedUsers)) continue;
    // Of rooms with 3, 3 and 1 players, the older of the two with 3 wins. As createdSeq is unique,
    // the result does not depend on the map's order.
    if (!best || room->players.size() > best->players.size() ||
        (room->players.size() == best->players.size() && room->createdSeq < best->createdSeq))
      best = room.get();
  }
  return best;
}

// On an empty result the refusal has already been sent, marked with the caller's `op`, so callers
// must return without answering again.
std::optional<RoomFilter> RoomServerLogic::RandomFilterOf(Peer& peer, uint8_t op,
                                                          const std::string& text,
                                                          size_t expectedUsers) {
  if (auto code = std::exchange(_refuseJoin, std::nullopt)) {
    Refuse(peer, op, *code, "refused");
    return std::nullopt;
  }
  auto filter = RoomFilter::Parse(text);
  if (!filter) {
    Refuse(peer, op, RoomErrorCode::InvalidFilter, "bad filter");
    return std::nullopt;
  }
  if (expectedUsers > _settings.maxExpectedUsers) {
    Refuse(peer, op, RoomErrorCode::TooLarge, "too many expected users");
    return std::nullopt;
  }
  return filter;
}

void RoomServerLogic::OnJoinRandom(Peer& peer, const wire::JoinRandom& request) {
  using M = wire::JoinRandom;
  auto filter = RandomFilterOf(peer, wire::IndexOf<M, wire::ClientMessage>(), request.filter,
                               request.expectedUsers.size());
  if (!filter) return;
  Room* best = FindRandom(peer, *filter, request.maxPlayers, request.expectedUsers);
  if (!best) return Refuse<M>(peer, RoomErrorCode::NoRandomMatchFound, "no room fits");
  Enter(peer, *best, false, std::nullopt, request.expectedUsers);
}

// The request's parts are moved into the CreateRoom only after the search, which still reads the
// expected users.
void RoomServerLogic::OnJoinRandomOrCreate(Peer& peer, wire::JoinRandomOrCreate& request) {
  using M = wire::JoinRandomOrCreate;
  auto filter = RandomFilterOf(peer, wire::IndexOf<M, wire::ClientMessage>(), request.filter,
                               request.expectedUsers.size());
  if (!filter) return;
  if (Room* best = FindRandom(peer, *filter, request.maxPlayers, request.expectedUsers))
    return Enter(peer, *best, false, std::nullopt, request.expectedUsers);
  // None fits: made here, before any other request is looked at. A refusal of the making is
  // the CreateRoom's, as if the client had asked for it after a failed random join.
  wire::CreateRoom create{std::move(request.name), std::move(request.options),
                          std::move(request.expectedUsers)};
  OnCreate(peer, create);
}

// The caller must have checked CanEnter; nothing is refused here. The player is put in the room
// before JoinedRoom is built, so the list it receives includes itself, and the others hear of it
// last.
void RoomServerLogic::Enter(Peer& peer, Room& room, bool created, std::optional<int32_t> actor,
                            const std::vector<std::string>& expectedUsers) {
  peer.inLobby = false;
  peer.roomKey = room.key;
  // Numbers are not handed to someone new: after actors 1, 2 and 3, a newcomer gets 4 even if 2
  // has left, while the user who was 2 gets 2 back on a rejoin.
  peer.actor = actor.value_or(room.nextActor);
  if (!actor) ++room.nextActor;
  // A user who returns by a plain join gets a new number, and a later rejoin finds that one.
  room.pastActors[peer.userId] = peer.actor;
  // Kept on the room, so CanEnter goes on holding places for these users against later joiners.
  for (const auto& user : expectedUsers)
    if (!Contains(room.expectedUsers, user)) room.expectedUsers.push_back(user);
  room.players[peer.actor] = peer.id;
  // Zero means no master yet, which is so only for a new room; its creator takes the role.
  if (room.master == 0) room.master = peer.actor;

  wire::JoinedRoom joined;
  joined.name = room.name;
  joined.created = created;
  joined.options = room.options;
  joined.masterActor = room.master;
  joined.localActor = peer.actor;
  joined.expectedUsers = room.expectedUsers;
  for (const auto& [a, connection] : room.players)
    if (const Peer* p = _state->Find(connection))
      joined.players.push_back({a, p->userId, p->nickName});
  Send(peer.id, joined);
  // Live objects follow one frame each, so that a busy room never outgrows a frame.
  for (const auto& [viewId, object] : room.objects) Send(peer.id, wire::Instantiated{object});
  ToRoom(room, wire::PlayerEntered{{peer.actor, peer.userId, peer.nickName}}, peer.actor);
}

// Does nothing for a peer outside a room. The peer is taken out before anything is broadcast, so
// PlayerLeft reaches only those who stay.
void RoomServerLogic::Leave(Peer& peer, bool tell) {
  Room* room = RoomOf(peer);
  if (!room) return;
  // Copied because peer.actor is zeroed before the number is last needed.
  int32_t actor = peer.actor;
  room->players.erase(actor);
  peer.roomKey.clear();
  peer.actor = 0;
  if (tell) Send(peer.id, wire::LeftRoom{});
  // Erasing frees the Room with its objects and past actors, so `room` must not be used
  // afterwards. The return also ensures that players.begin() below has a player to name.
  if (room->players.empty()) {
    _state->rooms.erase(room->key);
    return;
  }
  // A player's own objects go with it; every client removes them on the leave.
  std::erase_if(room->objects, [actor](const auto& entry) {
    return !entry.second.roomObject && entry.second.ownerActor == actor;
  });
  ToRoom(*room, wire::PlayerLeft{actor});
  // The map is ordered by actor number, so the lowest one left inherits: with 2 and 5 remaining, 2
  // becomes master. Clients hear of the leave first, then of the new master.
  if (room->master == actor) {
    room->master = room->players.begin()->first;
    ToRoom(*room, wire::MasterSwitched{room->master});
  }
}

// The master writes any key, and so does everyone when masterOnlyProperties is off. Others are
// limited to keys ending in their own actor number and keys under an open prefix.
bool RoomServerLogic::MayWriteKey(const Room& room, const Peer& peer,
                                  const std::string& key) const {
  if (room.master == peer.actor || !room.options.masterOnlyProperties) return true;
  if (IsActorKey(key, peer.actor)) {
    // An empty list allows any prefix before the player's number. Otherwise the prefix must be
    // listed: for actor 12, "don12" needs "don".
    const auto& own = room.options.actorPropertyPrefixes;
    if (own.empty()) return true;
    std::string prefix = key.substr(0, key.size() - std::to_string(peer.actor).size());
    if (Contains(own, prefix)) return true;
  }
  // An empty prefix would match every key and open the whole table, so it is passed over.
  for (const auto& prefix : room.options.openPropertyPrefixes)
    if (!prefix.empty() && key.starts_with(prefix)) return true;
  return false;
}

// The batch is applied whole or not at all: every key, right and limit is checked before the first
// write.
void RoomServerLogic::OnSetProperties(Peer& peer, Room& room, wire::SetProperties& request) {
  using M = wire::SetProperties;
  auto& props = room.options.customRoomProperties;
  for (const auto& [key, value] : request.properties) {
    if (key.empty() || key.size() > _settings.maxPropertyKeyLength)
      return Refuse<M>(peer, RoomErrorCode::TooLarge, "bad key");
    if (!MayWriteKey(room, peer, key))
      return Refuse<M>(peer, RoomErrorCode::NotAllowed, "only the master writes " + key);
  }
  // The limits are checked on what the batch changes: no copy of the room's table per batch.
  size_t count = props.size();
  size_t bytes = PropertiesBytes(props);
  for (const auto& [key, value] : request.properties) {
    if (auto it = props.find(key); it != props.end()) {
      --count;
      bytes -= key.size() + wire::EncodedSize(it->second);
    }
    if (!value.IsNull()) {
      ++count;
      bytes += key.size() + wire::EncodedSize(value);
    }
  }
  if (count > _settings.maxRoomPropertyCount || bytes > _settings.maxRoomPropertiesBytes)
    return Refuse<M>(peer, RoomErrorCode::TooLarge, "room properties too large");
  for (const auto& [key, value] : request.properties) {
    if (value.IsNull())
      props.erase(key);
    else
      props[key] = value;
  }
  // Excluding actor 0 excludes nobody, since numbers start at 1; the sender gets its echo too,
  // after the others. The properties are moved out, so this has to come after the writes.
  ToRoom(room, wire::PropertiesChanged{peer.actor, std::move(request.properties)}, 0, peer.actor);
}

void RoomServerLogic::OnAppendLobbyKey(Peer& peer, Room& room,
                                       const wire::AppendLobbyKey& request) {
  using M = wire::AppendLobbyKey;
  // Any player may list its own key, such as "userid_3" for actor 3; the rest is the master's.
  bool own = request.key == kUserIdKeyPrefix + std::to_string(peer.actor);
  if (room.master != peer.actor && !own)
    return Refuse<M>(peer, RoomErrorCode::NotAllowed, "only the master lists lobby keys");
  if (request.key.empty() || request.key.size() > _settings.maxPropertyKeyLength)
    return Refuse<M>(peer, RoomErrorCode::TooLarge, "bad key");
  auto& keys = room.options.customRoomPropertiesForLobby;
  // Already listed: the list is unchanged, so neither an answer nor a broadcast follows.
  if (Contains(keys, request.key)) return;
  if (keys.size() >= _settings.maxLobbyKeys)
    return Refuse<M>(peer, RoomErrorCode::TooLarge, "too many lobby keys");
  keys.push_back(request.key);
  ToRoom(room, wire::LobbyKeys{keys});
}

void RoomServerLogic::OnSetRoomFlags(Peer& peer, Room& room, const wire::SetRoomFlags& request) {
  if (room.master != peer.actor)
    return Refuse<wire::SetRoomFlags>(peer, RoomErrorCode::NotAllowed, "only the master");
  // Only the flags marked as set change, but the broadcast carries both current values.
  if (request.setOpen) room.options.isOpen = request.isOpen;
  if (request.setVisible) room.options.isVisible = request.isVisible;
  ToRoom(room, wire::RoomFlags{room.options.isOpen, room.options.isVisible});
}

void RoomServerLogic::OnSetMaster(Peer& peer, Room& room, const wire::SetMaster& request) {
  using M = wire::SetMaster;
  // Checked first so that the master is always one of the room's players; the lookup with at()
  // below relies on it.
  if (!room.players.count(request.actor))
    return Refuse<M>(peer, RoomErrorCode::InvalidOperation, "no such player");
  bool byMaster = room.master == peer.actor;
  // A player may take over from a paused master it saw; a second claim saw the old master and
  // so loses to the first.
  bool selfNomination = request.actor == peer.actor && request.seenMaster == room.master;
  // With master 1 paused, actors 2 and 3 may both claim having seen 1. The first claim makes 2
  // master; the second no longer matches room.master and gets NotAllowed.
  if (selfNomination && !byMaster) {
    const Peer* master = _state->Find(room.players.at(room.master));
    selfNomination = master && master->paused;
  }
  if (!byMaster && !selfNomination)
    return Refuse<M>(peer, RoomErrorCode::NotAllowed, "not the master's to give");
  if (room.master == request.actor) return;
  room.master = request.actor;
  ToRoom(room, wire::MasterSwitched{room.master});
}

void RoomServerLogic::OnRpc(Peer& peer, Room& room, wire::Rpc& request) {
  // The target is a raw byte from the client, so values above AllViaServer are refused before they
  // are used.
  if (request.method.empty() || request.method.size() > _settings.maxIdLength ||
      request.target > static_cast<uint8_t>(platform::RpcTarget::AllViaServer))
    return Refuse<wire::Rpc>(peer, RoomErrorCode::InvalidOperation, "bad remote call");
  // Only AllViaServer returns the call to its sender, last in line; for other targets the sender
  // is left out.
  bool toSender = request.target == static_cast<uint8_t>(platform::RpcTarget::AllViaServer);
  ToRoom(
      room,
      wire::RpcIn{peer.actor, request.viewId, std::move(request.method), std::move(request.args)},
      toSender ? 0 : peer.actor, peer.actor);
}

void RoomServerLogic::OnRaiseEvent(Peer& peer, Room& room, wire::RaiseEvent& request) {
  if (request.receivers > static_cast<uint8_t>(platform::ReceiverGroup::All))
    return Refuse<wire::RaiseEvent>(peer, RoomErrorCode::InvalidOperation, "bad receivers");
  bool toSender = request.receivers == static_cast<uint8_t>(platform::ReceiverGroup::All);
  ToRoom(room, wire::EventIn{peer.actor, request.code, std::move(request.payload)},
         toSender ? 0 : peer.actor, peer.actor);
}

// Room objects follow the role, not a number: when the master changes, the new one owns them with
// no change to the objects.
bool RoomServerLogic::OwnsObject(const Room& room, const Peer& peer,
                                 const RoomObjectInfo& o) const {
  return o.roomObject ? room.master == peer.actor : o.ownerActor == peer.actor;
}

void RoomServerLogic::OnInstantiate(Peer& peer, Room& room, wire::Instantiate& request) {
  auto& o = request.object;
  // The sender made its copy before asking; a refused one is taken back there too, unless the
  // id belongs to a live object of the room.
  auto refuse = [&](RoomErrorCode code, std::string_view message) {
    Refuse<wire::Instantiate>(peer, code, message);
    if (!room.objects.count(o.viewId)) Send(peer.id, wire::Destroyed{o.viewId});
  };
  // Overwrites whatever owner the client wrote, so the id check below works with the real sender.
  o.ownerActor = o.roomObject ? 0 : peer.actor;
  // For actor 3, 3001 gives range 3 and passes; 3000 has remainder 0 and 2999 gives range 2, so
  // both are refused.
  int32_t range = o.viewId / kViewIdsPerActor;
  bool idOk = o.viewId > 0 && o.viewId % kViewIdsPerActor != 0 && range == o.ownerActor;
  if (o.roomObject && room.master != peer.actor)
    return refuse(RoomErrorCode::NotAllowed, "only the master makes room objects");
  if (!idOk || room.objects.count(o.viewId))
    return refuse(RoomErrorCode::InvalidOperation, "bad view id");
  // A new object must come without a last state; that field is filled by OnSync alone.
  if (o.prefabName.empty() || o.prefabName.size() > _settings.maxIdLength ||
      ArrayBytes(o.data) > _settings.maxObjectDataBytes || !o.lastState.empty())
    return refuse(RoomErrorCode::TooLarge, "bad object");
  if (room.objects.size() >= _settings.maxObjectsPerRoom)
    return refuse(RoomErrorCode::TooLarge, "too many objects");
  // Stored as a copy before the broadcast moves the object away; the other order would keep an
  // emptied one.
  room.objects[o.viewId] = o;
  ToRoom(room, wire::Instantiated{std::move(o)}, peer.actor);
}

void RoomServerLogic::OnDestroy(Peer& peer, Room& room, const wire::DestroyObject& request) {
  auto it = room.objects.find(request.viewId);
  if (it == room.objects.end()) return;  // gone already: nothing to tell
  if (!OwnsObject(room, peer, it->second))
    return Refuse<wire::DestroyObject>(peer, RoomErrorCode::NotAllowed, "not the owner");
  room.objects.erase(it);
  ToRoom(room, wire::Destroyed{request.viewId}, peer.actor);
}

void RoomServerLogic::OnDestroyAll(Peer& peer, Room& room) {
  if (room.master != peer.actor)
    return Refuse<wire::DestroyAll>(peer, RoomErrorCode::NotAllowed, "only the master");
  // Takes players' objects as well as room objects. The table is cleared explicitly because a
  // moved-from map has no guaranteed content.
  auto objects = std::move(room.objects);
  room.objects.clear();
  for (const auto& [viewId, object] : objects) ToRoom(room, wire::Destroyed{viewId}, peer.actor);
}

void RoomServerLogic::OnSync(Peer& peer, Room& room, wire::Sync& request) {
  auto it = room.objects.find(request.viewId);
  // A state can cross the object's destruction; it is dropped without an answer.
  if (it == room.objects.end()) return;
  if (!OwnsObject(room, peer, it->second))
    return Refuse<wire::Sync>(peer, RoomErrorCode::NotAllowed, "not the owner");
  if (ArrayBytes(request.state) > _settings.maxObjectDataBytes)
    return Refuse<wire::Sync>(peer, RoomErrorCode::TooLarge, "state too large");
  // The state is moved into the message, relayed, then moved back out into the object, which saves
  // a copy. Enter later sends it to newcomers.
  wire::ServerMessage synced = wire::Synced{request.viewId, std::move(request.state)};
  ToRoom(room, synced, peer.actor);
  it->second.lastState = std::move(std::get<wire::Synced>(synced).state);
}

}  // namespace roomserver
