/*
 * Answers the requests about chat groups, their rooms and the opening of sessions. Route resolves
 * the path from the outside in, group, then room, then session, and checks at each level that the
 * caller or the child belongs there before a handler runs. The handlers thus get objects that
 * exist and fit together. Paths below an open session go on to SessionRequests. Changes go through
 * the shared state, and Membership gets the request's push list to tell other users about them.
 */
#include "devtools/server/RoomRequests.h"

#include <algorithm>

#include "devtools/server/JsonUtil.h"
#include "devtools/server/Membership.h"
#include "devtools/server/SessionRequests.h"

namespace devserver {

namespace http = boost::beast::http;

namespace {
constexpr std::size_t kMaxSessionUsers = 64;
}

// The record builder takes the sessions ready-made, so they are collected here. Only open ones are
// asked for, which keeps closed sessions out of the room's record.
nlohmann::json RoomRequests::RoomJson(const Room& room) {
  std::vector<nlohmann::json> sessions;
  for (Session* s : _scope.state.OpenSessions(room))
    sessions.push_back(_scope.records.SessionJson(*s));
  return _scope.records.RoomJson(room, std::move(sessions));
}

ApiReply RoomRequests::ChatGroups() {
  if (_scope.method != http::verb::get) return MethodNotAllowed("GET");
  std::size_t offset = 0;
  if (auto it = _scope.query.find("offset"); it != _scope.query.end()) {
    auto value = ParseId(it->second);
    if (!value) return ErrorReply(400, "offset must be a number");
    offset = static_cast<std::size_t>(*value);
  }
  nlohmann::json groups = nlohmann::json::array();
  // Counts the caller's own groups, not all groups and not ids. For a member of five groups,
  // offset=2 skips the first two and returns the other three; an offset of five or more gives an
  // empty list.
  std::size_t index = 0;
  for (const auto& [id, group] : _scope.state.Groups()) {
    if (!ServerState::IsGroupMember(group, _scope.user.id)) continue;
    if (index++ < offset) continue;
    groups.push_back(_scope.records.GroupJson(group));
  }
  return Ok({{"chat_groups", std::move(groups)}});
}

// Changes state although it is a GET. An id that doesn't parse gives 404, and another user's id
// gives 403 before anything is reset.
ApiReply RoomRequests::ResetUser(std::string_view userId) {
  if (_scope.method != http::verb::get) return MethodNotAllowed("GET");
  auto id = ParseId(userId);
  if (!id) return ErrorReply(404, "unknown user");
  if (*id != _scope.user.id) return ErrorReply(403, "a user may only reset themselves");
  Membership(_scope.state, _scope.records, _scope.rules, _scope.pushes).Reset(*id);
  return Ok({{"ok", true}});
}

// The segments are v1, chat_groups, the group id, chat_group_rooms, then the room id and what
// follows. The caller must pass at least four: exactly four lists the rooms, and with more than
// four s[4] is read without a further size check.
ApiReply RoomRequests::Route() {
  const auto& s = _scope.segments;
  auto groupId = ParseId(s[2]);
  ChatGroup* group = groupId ? _scope.state.FindGroup(*groupId) : nullptr;
  if (!group) return ErrorReply(404, "unknown chat group");
  if (!ServerState::IsGroupMember(*group, _scope.user.id)) {
    return ErrorReply(403, "not a member of this chat group");
  }
  if (s.size() == 4) return Rooms(*group);
  auto roomId = ParseId(s[4]);
  Room* room = roomId ? _scope.state.FindRoom(*roomId) : nullptr;
  // A room of another group is answered like one that doesn't exist, so a caller can't reach it
  // through a group of their own. The session check below does the same with the room.
  if (!room || room->groupId != group->id) return ErrorReply(404, "unknown chat room");
  if (s.size() == 6 && s[5] == "chat_group_room_users") return RoomUsers(*room);
  if (s.size() == 6 && s[5] == "chat_group_room_sessions") return CreateSession(*group, *room);
  // Has to come before the session id branch, where "candidates" would be parsed as an id and end
  // in 404.
  if (s.size() == 7 && s[5] == "chat_group_room_sessions" && s[6] == "candidates") {
    return Candidates(*room);
  }
  if (s.size() >= 7 && s[5] == "chat_group_room_sessions") {
    auto sessionId = ParseId(s[6]);
    Session* session = sessionId ? _scope.state.FindSession(*sessionId) : nullptr;
    if (!session || session->roomId != room->id) return ErrorReply(404, "unknown session");
    if (session->closed) return ErrorReply(404, "the session is closed");
    // Segment 7 is the first one after the session id in s[6].
    return SessionRequests(_scope, *session).Route(7);
  }
  return ErrorReply(404, "unknown path");
}

ApiReply RoomRequests::Rooms(ChatGroup& group) {
  if (_scope.method != http::verb::get) return MethodNotAllowed("GET");
  nlohmann::json rooms = nlohmann::json::array();
  for (int id : group.roomIds) {
    if (Room* room = _scope.state.FindRoom(id)) rooms.push_back(RoomJson(*room));
  }
  return Ok({{"chat_group_rooms", std::move(rooms)}});
}

ApiReply RoomRequests::RoomUsers(Room& room) {
  switch (_scope.method) {
    case http::verb::get:
      return Ok({{"chat_group_room", RoomJson(room)}});
    case http::verb::post:
      _scope.state.JoinRoom(room, _scope.user.id);
      // Built after the join, so the answer shows the room as it stands with that done.
      return Ok({{"chat_group_room", RoomJson(room)}});
    case http::verb::delete_:
      _scope.state.LeaveRoom(room, _scope.user.id);
      return Ok({{"ok", true}});
    default:
      return MethodNotAllowed("GET, POST, DELETE");
  }
}

ApiReply RoomRequests::Candidates(Room& room) {
  if (_scope.method != http::verb::get) return MethodNotAllowed("GET");
  nlohmann::json users = nlohmann::json::array();
  for (int id : room.userIds) users.push_back(_scope.records.UserJson(id));
  return Ok({{"users", std::move(users)}});
}

// Despite the name, a GET lists the room's open sessions; a POST creates one. Every check on the
// body comes before the state is touched, so a refused request leaves no half-made session behind.
ApiReply RoomRequests::CreateSession(ChatGroup& group, Room& room) {
  if (_scope.method == http::verb::get) {
    nlohmann::json sessions = nlohmann::json::array();
    for (Session* s : _scope.state.OpenSessions(room)) {
      sessions.push_back(_scope.records.SessionJson(*s));
    }
    return Ok({{"chat_group_room_sessions", std::move(sessions)}});
  }
  if (_scope.method != http::verb::post) return MethodNotAllowed("GET, POST");
  const nlohmann::json* fields =
      _scope.body ? ObjectMember(*_scope.body, "chat_group_room_session") : nullptr;
  if (!fields) return ErrorReply(422, "chat_group_room_session is required");
  auto appId = IntMember(*fields, "app_id");
  if (!appId || *appId < 0) return ErrorReply(422, "app_id must be a non-negative integer");
  std::string appType = "internal";
  if (auto it = fields->find("app_type"); it != fields->end()) {
    if (!it->is_string()) return ErrorReply(422, "app_type must be a string");
    appType = it->get<std::string>();
  }
  std::vector<int> userIds;
  if (auto it = fields->find("user_ids"); it != fields->end()) {
    if (!it->is_array()) return ErrorReply(422, "user_ids must be an array");
    // Checked before the loop, so an oversized list is refused without any membership lookups.
    if (it->size() > kMaxSessionUsers) return ErrorReply(422, "too many user_ids");
    for (const auto& v : *it) {
      auto id = AsInt32(v);
      if (!id) return ErrorReply(422, "user_ids must hold integers");
      if (!ServerState::IsGroupMember(group, *id)) {
        return ErrorReply(422,
                          "user " + std::to_string(*id) + " is not a member of this chat group");
      }
      userIds.push_back(*id);
    }
  }
  // For user 7, the lists [] and [7] name nobody else and skip the limit below, while [7, 9]
  // counts. With a limit of 3, a caller who has three such sessions open is refused the fourth.
  bool namesOthers =
      std::any_of(userIds.begin(), userIds.end(), [&](int id) { return id != _scope.user.id; });
  // Every session named in costs its members a session update whenever they connect: one
  // member must not be able to bury another under them.
  if (namesOthers && _scope.state.OpenSessionsNamingOthers(_scope.user.id) >=
                         static_cast<int>(_scope.settings.sessionsNamingOthersLimit)) {
    return ErrorReply(429, "too many open sessions naming other members; close some first");
  }
  Session& session =
      _scope.state.CreateSession(room, _scope.user.id, *appId, std::move(appType), userIds);
  Membership(_scope.state, _scope.records, _scope.rules, _scope.pushes).PushSessionUpdate(session);
  return Ok({{"chat_group_room_session", _scope.records.SessionJson(session)}});
}

}  // namespace devserver
