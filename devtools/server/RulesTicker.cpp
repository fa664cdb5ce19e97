#include "devtools/server/RulesTicker.h"

#include <algorithm>

namespace devserver {

namespace {

const GameRules* RulesOf(const RulesList& list, const std::string& family) {
  for (const auto& rules : list) {
    if (rules->Family() == family) return rules.get();
  }
  return nullptr;
}

void FireDueDeadlines(ServerState& state, const Records& records, const RulesList& list,
                      Session& session, std::vector<Push>& pushes) {
  using Key = std::pair<std::string, std::string>;
  auto now = state.Clock().Now();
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
    const GameRules* rules = RulesOf(list, key.first);
    if (!rules) continue;
    GameContext context(state, records, session, *rules, 0, pushes);
    rules->OnDeadline(context, key.second);
  }
}

}  // namespace

void TickRules(ServerState& state, const Records& records, const RulesList& list,
               std::vector<Push>& pushes) {
  std::vector<int> open;
  for (const auto& [id, session] : state.Sessions()) {
    if (!session.closed) open.push_back(id);
  }
  for (int id : open) {
    for (const auto& rules : list) {
      Session* session = state.FindSession(id);
      if (!session || session->closed) break;
      if (!session->records.count(rules->Family())) continue;
      GameContext context(state, records, *session, *rules, 0, pushes);
      rules->OnTick(context);
    }
    if (Session* session = state.FindSession(id); session && !session->closed) {
      FireDueDeadlines(state, records, list, *session, pushes);
    }
  }
}

}  // namespace devserver
