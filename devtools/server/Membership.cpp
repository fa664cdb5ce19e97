/*
 * Changes who belongs to a session and queues the resulting frames in the shared push list, which
 * the caller delivers. Membership changes first, then the rules' hooks run, then the session
 * update is built, so that it shows what the hooks changed.
 */
#include "devtools/server/Membership.h"

namespace devserver {

void Membership::PushSessionUpdate(const Session& session) {
  std::vector<int> members = session.MemberIds();
  if (members.empty()) return;
  _pushes.push_back(Push{Records::kSessionUpdateType, _records.SessionUpdateFrame(session),
                         std::move(members), session.id});
}

void Membership::Joined(Session& session, int userId) {
  for (const auto& rules : _rules) {
    GameContext context(_state, _records, session, *rules, userId, _pushes);
    rules->OnUserJoined(context);
  }
  PushSessionUpdate(session);
}

void Membership::Leave(Session& session, int userId) {
  SessionUser* entry = session.LiveEntryOf(userId);
  // A user without a live entry is ignored, so leaving twice runs no hooks and sends no update.
  if (!entry) return;
  entry->isDeleted = true;
  for (const auto& rules : _rules) {
    GameContext context(_state, _records, session, *rules, userId, _pushes);
    rules->OnUserLeft(context);
  }
  // Checked after the hooks. Clearing the deadlines leaves none to fall due in a closed session,
  // and the update below then has nobody to go to.
  if (session.MemberIds().empty()) {
    session.closed = true;
    session.deadlines.clear();
  }
  PushSessionUpdate(session);
}

void Membership::Close(Session& session) {
  // Members hear the last update first, while they are still members.
  session.closed = true;
  session.deadlines.clear();
  PushSessionUpdate(session);
  for (auto& entry : session.users) entry.isDeleted = true;
}

void Membership::Reset(int userId) {
  for (Session* session : _state.SessionsOf(userId)) Leave(*session, userId);
  for (const auto& [id, room] : _state.Rooms()) {
    if (Room* r = _state.FindRoom(id)) _state.LeaveRoom(*r, userId);
  }
}

void Membership::ConnectionChanged(int userId) {
  for (Session* session : _state.SessionsOf(userId)) PushSessionUpdate(*session);
}

}  // namespace devserver
