/*
 * Holds the server's data in ordered maps whose ids count up from 1, so 0 can stand for no user
 * and walking a map follows creation order. The Add and Create calls store an entry and return a
 * reference to it; no map entry is erased here, so such references and the Find results last as
 * long as the state. A session's entries live in a vector instead: lookups there skip those marked
 * deleted, and pointers to them hold only until the vector next grows.
 */
#include "devtools/server/ServerState.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <algorithm>
#include <random>

namespace devserver {

// Rejoining adds a new entry beside the deleted one, so a user can appear more than once. With
// user 2 in entry 5 (deleted) and entry 9 (live), this returns entry 9.
const SessionUser* Session::LiveEntryOf(int userId) const {
  for (const auto& u : users) {
    if (u.userId == userId && !u.isDeleted) return &u;
  }
  return nullptr;
}

SessionUser* Session::LiveEntryOf(int userId) {
  for (auto& u : users) {
    if (u.userId == userId && !u.isDeleted) return &u;
  }
  return nullptr;
}

std::vector<int> Session::MemberIds(bool playersOnly) const {
  std::vector<int> ids;
  for (const auto& u : users) {
    if (u.isDeleted || (playersOnly && u.isObserver)) continue;
    ids.push_back(u.userId);
  }
  return ids;
}

int Session::OwnerUserId() const {
  for (const auto& u : users) {
    if (u.isOwner && !u.isDeleted) return u.userId;
  }
  return 0;
}

std::string ServerState::RandomHex(std::size_t bytes) {
  std::vector<unsigned char> raw(bytes);
  // RAND_bytes returns 1 only on success; on another result every byte is filled from
  // random_device instead.
  if (RAND_bytes(raw.data(), static_cast<int>(raw.size())) != 1) {
    std::random_device rd;
    for (auto& b : raw) b = static_cast<unsigned char>(rd());
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes * 2);
  // The high four bits come first: 0xAF gives 'a' then 'f', so 24 bytes make 48 digits.
  for (unsigned char b : raw) {
    out.push_back(kHex[b >> 4]);
    out.push_back(kHex[b & 15]);
  }
  return out;
}

User& ServerState::AddUser(std::string name, std::string token, std::string deviceId) {
  User u;
  u.id = _nextUserId++;
  u.name = std::move(name);
  u.gender = "unknown";
  u.token = token.empty() ? RandomHex(24) : std::move(token);
  u.deviceId = deviceId.empty() ? "device-" + RandomHex(8) : std::move(deviceId);
  // std::move is only a cast, so u.id is still intact when it is read as the key; the strings move
  // in the assignment itself.
  return _users[u.id] = std::move(u);
}

ChatGroup& ServerState::AddGroup(std::string name, std::string type, std::vector<int> userIds) {
  ChatGroup g;
  g.id = _nextGroupId++;
  g.name = std::move(name);
  g.type = std::move(type);
  g.userIds = std::move(userIds);
  return _groups[g.id] = std::move(g);
}

Room& ServerState::AddRoom(int groupId, std::string name) {
  Room r;
  r.id = _nextRoomId++;
  r.groupId = groupId;
  r.name = std::move(name);
  // An unknown group is no error: the room is still created, but no group lists it.
  if (auto* g = FindGroup(groupId)) g->roomIds.push_back(r.id);
  return _rooms[r.id] = std::move(r);
}

User* ServerState::FindUser(int id) {
  auto it = _users.find(id);
  return it == _users.end() ? nullptr : &it->second;
}

const User* ServerState::FindUser(int id) const {
  auto it = _users.find(id);
  return it == _users.end() ? nullptr : &it->second;
}

User* ServerState::FindUserByToken(std::string_view token) {
  User* found = nullptr;
  // The loop runs on after a match, so its length does not tell where in the map the user stands.
  for (auto& [id, user] : _users) {
    // CRYPTO_memcmp reads the same number of bytes from both sides, so the sizes must be equal
    // first.
    if (user.token.size() == token.size() &&
        CRYPTO_memcmp(user.token.data(), token.data(), token.size()) == 0) {
      found = &user;
    }
  }
  return token.empty() ? nullptr : found;
}

ChatGroup* ServerState::FindGroup(int id) {
  auto it = _groups.find(id);
  return it == _groups.end() ? nullptr : &it->second;
}

Room* ServerState::FindRoom(int id) {
  auto it = _rooms.find(id);
  return it == _rooms.end() ? nullptr : &it->second;
}

Session* ServerState::FindSession(int id) {
  auto it = _sessions.find(id);
  return it == _sessions.end() ? nullptr : &it->second;
}

bool ServerState::IsGroupMember(const ChatGroup& group, int userId) {
  return std::find(group.userIds.begin(), group.userIds.end(), userId) != group.userIds.end();
}

bool ServerState::JoinRoom(Room& room, int userId) {
  if (std::find(room.userIds.begin(), room.userIds.end(), userId) != room.userIds.end()) {
    return false;
  }
  room.userIds.push_back(userId);
  return true;
}

bool ServerState::LeaveRoom(Room& room, int userId) {
  auto it = std::find(room.userIds.begin(), room.userIds.end(), userId);
  if (it == room.userIds.end()) return false;
  // JoinRoom keeps the ids unique, so erasing one occurrence removes the user.
  room.userIds.erase(it);
  return true;
}

Session& ServerState::CreateSession(Room& room, int creatorId, int appId, std::string appType,
                                    const std::vector<int>& userIds) {
  Session s;
  s.id = _nextSessionId++;
  s.roomId = room.id;
  s.groupId = room.groupId;
  s.appId = appId;
  s.appType = std::move(appType);
  auto add = [&](int userId, bool owner) {
    // Drops duplicates, the creator's own id among them. Creator 3 with userIds {5, 3, 5} gives
    // two entries: 3 as owner, then 5.
    if (s.LiveEntryOf(userId)) return;
    SessionUser su;
    su.id = _nextSessionUserId++;
    su.userId = userId;
    su.isOwner = owner;
    s.users.push_back(su);
  };
  // The creator goes first, so that a later mention of the same id is dropped and cannot replace
  // the owner entry.
  add(creatorId, true);
  for (int id : userIds) add(id, false);
  s.creatorId = creatorId;
  // Counted after duplicates are gone: a creator who names only themselves has one entry and names
  // no others. Later joins do not change it.
  s.namesOthers = s.users.size() > 1;
  room.sessionIds.push_back(s.id);
  return _sessions[s.id] = std::move(s);
}

SessionUser& ServerState::JoinSession(Session& session, int userId, bool isObserver) {
  // An existing entry keeps its id and owner flag; only the observer flag follows the new request.
  if (auto* existing = session.LiveEntryOf(userId)) {
    existing->isObserver = isObserver;
    return *existing;
  }
  SessionUser su;
  su.id = _nextSessionUserId++;
  su.userId = userId;
  su.isObserver = isObserver;
  session.users.push_back(su);
  return session.users.back();
}

std::vector<Session*> ServerState::OpenSessions(const Room& room) {
  std::vector<Session*> out;
  for (auto it = room.sessionIds.rbegin(); it != room.sessionIds.rend(); ++it) {
    if (auto* s = FindSession(*it); s && !s->closed) out.push_back(s);
  }
  return out;
}

int ServerState::OpenSessionsNamingOthers(int creatorId) const {
  int n = 0;
  for (const auto& [id, s] : _sessions) n += !s.closed && s.namesOthers && s.creatorId == creatorId;
  return n;
}

std::vector<Session*> ServerState::SessionsOf(int userId) {
  std::vector<Session*> out;
  for (auto& [id, s] : _sessions) {
    if (!s.closed && s.LiveEntryOf(userId)) out.push_back(&s);
  }
  return out;
}

}  // namespace devserver
