#pragma once
#include <vector>

#include "devtools/server/RequestScope.h"

namespace devserver {

// Lets time pass for the game rules: each rules' OnTick for the open sessions that hold its
// record, then every deadline that the server's clock has reached, earliest first.
void TickRules(ServerState& state, const Records& records, const RulesList& rules,
               std::vector<Push>& pushes);

}  // namespace devserver
