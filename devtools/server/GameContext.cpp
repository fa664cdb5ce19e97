/*
 * Gives a game's rules their view of one session. Records and deadlines live in the session under
 * the rules' family name, so games sharing a session keep theirs apart. Pushes are only appended
 * to the list the caller passed in; nothing is sent from here.
 */
#include "devtools/server/GameRules.h"
#include "devtools/server/JsonUtil.h"
#include "devtools/server/Records.h"

namespace devserver {

GameReply GameReply::Error(unsigned status, std::string_view message) {
  return GameReply{status, ErrorBody(message)};
}

// The players are those live at first use; someone who joins later is not added unless the rules
// do it.
nlohmann::json GameRules::NewRecord(GameContext& context) const {
  return {{"user_ids", context.PlayerIds()}, {"ready_user_ids", nlohmann::json::array()}};
}

bool GameContext::IsOwner() const {
  const SessionUser* entry = _session.LiveEntryOf(_userId);
  return entry && entry->isOwner;
}

bool GameContext::IsObserver() const {
  const SessionUser* entry = _session.LiveEntryOf(_userId);
  return entry && entry->isObserver;
}

bool GameContext::HasRecord() const { return _session.records.count(_rules.Family()) > 0; }

nlohmann::json& GameContext::Record() {
  auto family = _rules.Family();
  auto it = _session.records.find(family);
  if (it == _session.records.end()) {
    // Built before anything is inserted, so a NewRecord that throws leaves no entry behind.
    // NewRecord must not call Record() on this context: the record is still absent, so the two
    // would call each other without end.
    nlohmann::json fresh = _rules.NewRecord(*this);
    it = _session.records.emplace(family, std::move(fresh)).first;
  }
  return it->second;
}

void GameContext::Push(std::string_view channel, const nlohmann::json& message) {
  PushTo(MemberIds(), channel, message);
}

void GameContext::PushToOthers(std::string_view channel, const nlohmann::json& message) {
  std::vector<int> others;
  for (int id : MemberIds()) {
    if (id != _userId) others.push_back(id);
  }
  PushTo(others, channel, message);
}

void GameContext::PushTo(const std::vector<int>& userIds, std::string_view channel,
                         const nlohmann::json& message) {
  if (userIds.empty()) return;
  // One frame serves every user in the list. The struct needs its full name because the member
  // function Push hides it here.
  _pushes.push_back(
      ::devserver::Push{std::string(channel), Records::ChannelFrame(channel, &message), userIds});
}

void GameContext::SetDeadline(std::string_view name, ServerClock::TimePoint at) {
  // The family is part of the key, so two games can each have an "answer" deadline.
  _session.deadlines[{_rules.Family(), std::string(name)}] = at;
}

void GameContext::CancelDeadline(std::string_view name) {
  _session.deadlines.erase({_rules.Family(), std::string(name)});
}

std::optional<ServerClock::TimePoint> GameContext::DeadlineOf(std::string_view name) const {
  auto it = _session.deadlines.find({_rules.Family(), std::string(name)});
  if (it == _session.deadlines.end()) return std::nullopt;
  return it->second;
}

}  // namespace devserver
