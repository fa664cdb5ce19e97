#include "devtools/server/RulesTicker.h"

#include <algorithm>

namespace devserver {

const GameRules* RulesTicker::RulesOf(const std::string& family) const {
  for (const auto& rules : _rules) {
    if (rules->Family() == family) return rules.get();
  }
  return nullptr;
}

void RulesTicker::Tick() {
  std::vector<int> open;
  for (const auto& [id, session] : _state.Sessions()) {
    if (!session.closed) open.push_back(id);
  }
  for (int id : open) {
    for (const auto& rules : _rules) {
      Session* session = _state.FindSession(id);
      if (!session || session->closed) break;
      if (!session->records.count(rules->Family())) continue;
      GameContext context(_state, _records, *session, *rules, 0, _pushes);
      rules->OnTick(context);
    }
    if (Session* session = _state.FindSession(id); session && !session->closed) {
      FireDueDeadlines(*session);
    }
  }
}

void RulesTicker::FireDueDeadlines(Session& session) {
  using Key = std::pair<std::string, std::string>;
  auto now = _state.Clock().Now();
  std::vector<std::pair<ServerClock::TimePoint, Key>> due;
  for (const auto& [key, at] : session.deadlines) {
    if (at <= now) due.emplace_back(at, key);
  }
  std::stable_sort(due.begin(), due.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  // Only what was due when the tick began fires now: a deadline that a handler sets for the
  // present fires on the next tick, so a handler can never keep a tick going.
  for (const auto& [at, key] : due) {
    if (session.closed) return;
    auto it = session.deadlines.find(key);
    if (it == session.deadlines.end() || it->second != at) continue;  // moved or cancelled
    session.deadlines.erase(it);
    const GameRules* rules = RulesOf(key.first);
    if (!rules) continue;
    GameContext context(_state, _records, session, *rules, 0, _pushes);
    rules->OnDeadline(context, key.second);
  }
}

}  // namespace devserver
