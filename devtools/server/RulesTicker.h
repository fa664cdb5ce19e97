#pragma once
#include <vector>

#include "devtools/server/RequestScope.h"

namespace devserver {

// Lets time pass for the game rules: each rules' OnTick for the open sessions that hold its
// record, then every deadline the server's clock has reached, earliest first.
class RulesTicker {
 public:
  RulesTicker(ServerState& state, const Records& records, const RulesList& rules,
              std::vector<Push>& pushes)
      : _state(state), _records(records), _rules(rules), _pushes(pushes) {}

  void Tick();

 private:
  void FireDueDeadlines(Session& session);
  const GameRules* RulesOf(const std::string& family) const;

  ServerState& _state;
  const Records& _records;
  const RulesList& _rules;
  std::vector<Push>& _pushes;
};

}  // namespace devserver
