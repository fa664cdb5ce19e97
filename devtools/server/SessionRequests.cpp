/*
 * Answers requests below one session's path. Route picks the handler from the segments left after
 * the session id; the session itself and its user list come before the membership check, and
 * everything deeper requires a live entry. Changes to who is in the session end in a Membership
 * call, which gets the scope's rules and pushes, while game requests go to the matching rules with
 * the session's records and deadlines restored on refusal.
 */
#include "devtools/server/SessionRequests.h"

#include "devtools/server/GeneralGameRequests.h"
#include "devtools/server/JsonUtil.h"
#include "devtools/server/Membership.h"

namespace devserver {

namespace http = boost::beast::http;

bool SessionRequests::IsMember() const { return _session.LiveEntryOf(_scope.user.id) != nullptr; }

ApiReply SessionRequests::Route(std::size_t first) {
  const auto& s = _scope.segments;
  // The subtraction is unsigned, so first must not exceed the segment count; when equal, the path
  // ends at the session id.
  std::size_t n = s.size() - first;
  if (n == 0) return SessionItself();
  const std::string& head = s[first];
  // This stands before the membership check because a user who is not yet a member joins through
  // this path.
  if (head == "chat_group_room_session_users") {
    if (n == 1) return SessionUsers();
    if (n == 2) return RemoveSessionUser(s[first + 1]);
    return ErrorReply(404, "unknown path");
  }
  // Non-members get 403 here even for a path that does not exist; only members see the 404 at the
  // end.
  if (!IsMember()) return ErrorReply(403, "not a member of this session");
  if (head == "general_game" || head == "matching_game") {
    // The span still starts with the head segment, so that the callee can tell the two names
    // apart; GameFamily below gets first + 1, which leaves the family name out.
    return GeneralGameRequests(_scope, _session).Route(std::span(s).subspan(first));
  }
  for (const auto& rules : _scope.rules) {
    if (rules->Family() == head) return GameFamily(*rules, first + 1);
  }
  return ErrorReply(404, "unknown path");
}

ApiReply SessionRequests::SessionItself() {
  if (_scope.method == http::verb::get) {
    return Ok({{"chat_group_room_session", _scope.records.SessionJson(_session)}});
  }
  if (_scope.method == http::verb::delete_) {
    // OwnerUserId is 0 when no live owner is left, and no issued user has that id, so such a
    // session cannot be closed here.
    if (_session.OwnerUserId() != _scope.user.id) {
      return ErrorReply(403, "only the owner may close the session");
    }
    Membership(_scope.state, _scope.records, _scope.rules, _scope.pushes).Close(_session);
    return Ok({{"ok", true}});
  }
  return MethodNotAllowed("GET, DELETE");
}

ApiReply SessionRequests::SessionUsers() {
  if (_scope.method == http::verb::get) {
    nlohmann::json users = nlohmann::json::array();
    for (const auto& entry : _session.users) {
      if (!entry.isDeleted) users.push_back(_scope.records.SessionUserJson(entry));
    }
    return Ok({{"chat_group_room_session_users", std::move(users)}});
  }
  if (_scope.method != http::verb::post) return MethodNotAllowed("GET, POST");
  const nlohmann::json* fields =
      _scope.body ? ObjectMember(*_scope.body, "chat_group_room_session_user") : nullptr;
  if (!fields) return ErrorReply(422, "chat_group_room_session_user is required");
  auto userId = IntMember(*fields, "user_id");
  if (!userId) return ErrorReply(422, "user_id must be an integer");
  if (*userId != _scope.user.id) return ErrorReply(403, "a user may only join as themselves");
  bool isObserver = false;
  // Absent and malformed are told apart: without the field the user joins as a player, while a
  // value that is not a boolean gets 422.
  if (fields->contains("is_observer")) {
    auto value = BoolMember(*fields, "is_observer");
    if (!value) return ErrorReply(422, "is_observer must be a boolean");
    isObserver = *value;
  }
  if (fields->contains("is_owner") && !BoolMember(*fields, "is_owner")) {
    return ErrorReply(422, "is_owner must be a boolean");
  }
  // Ownership is never taken by joining: "is_owner" is read but not granted.
  SessionUser& entry = _scope.state.JoinSession(_session, *userId, isObserver);
  // Built before Joined runs, because entry refers into the session's user vector and would dangle
  // if that vector grew.
  nlohmann::json reply = {{"chat_group_room_session_user", _scope.records.SessionUserJson(entry)}};
  Membership(_scope.state, _scope.records, _scope.rules, _scope.pushes).Joined(_session, *userId);
  return Ok(std::move(reply));
}

// entryId is the id of the session entry, not of the user. If entry 9 belongs to user 2, the path
// ends in 9, and user 2 or the session's owner may delete it.
ApiReply SessionRequests::RemoveSessionUser(std::string_view entryId) {
  if (_scope.method != http::verb::delete_) return MethodNotAllowed("DELETE");
  auto id = ParseId(entryId);
  const SessionUser* entry = nullptr;
  for (const auto& e : _session.users) {
    // An id that does not parse matches no entry and so ends in the same 404 as an unknown or
    // deleted one.
    if (id && e.id == *id && !e.isDeleted) entry = &e;
  }
  if (!entry) return ErrorReply(404, "unknown session user");
  if (entry->userId != _scope.user.id && _session.OwnerUserId() != _scope.user.id) {
    return ErrorReply(403, "only the user or the owner may remove a session user");
  }
  // Copied out first, so that nothing depends on the entry pointer once Leave has the session to
  // change.
  int userId = entry->userId;
  Membership(_scope.state, _scope.records, _scope.rules, _scope.pushes).Leave(_session, userId);
  return Ok({{"ok", true}});
}

ApiReply SessionRequests::GameFamily(const GameRules& rules, std::size_t first) {
  GameRequest request;
  request.method = _scope.method;
  request.path.assign(_scope.segments.begin() + static_cast<std::ptrdiff_t>(first),
                      _scope.segments.end());
  request.query = _scope.query;
  request.rawQuery = _scope.rawQuery;
  request.requestKey = _scope.requestKey;
  // Points into the scope's body without copying, so the request must not outlive the scope; null
  // means no body was given.
  request.body = _scope.body ? &*_scope.body : nullptr;
  GameContext context(_scope.state, _scope.records, _session, rules, _scope.user.id, _scope.pushes);
  // A refused game request must change nothing, whatever the rules did before refusing.
  auto saved = _session.records;
  auto savedDeadlines = _session.deadlines;
  GameReply reply = rules.Handle(context, request);
  // A status of 300 or more counts as refused. If the rules write a record and then answer 409,
  // the old record comes back; with 200 the new one stays.
  if (reply.status >= 300) {
    _session.records = std::move(saved);
    _session.deadlines = std::move(savedDeadlines);
  }
  ApiReply out;
  out.status = reply.status;
  out.body = std::move(reply.body);
  return out;
}

}  // namespace devserver
