#pragma once
#include <string>

#include "devtools/server/ServerSettings.h"
#include "devtools/server/ServerState.h"

namespace devserver {

// The players the settings ask for (named, with their known credentials), the party group
// with its room, a pair group of the first two and, with four players or more, two groups of
// two (players 1 and 2, players 3 and 4) for a versus match: what every local game server
// starts with.
void SeedState(ServerState& state, const ServerSettings& settings);

// The name of versus group 1 or 2.
std::string VersusGroupName(int team);

}  // namespace devserver
