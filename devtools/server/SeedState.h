#pragma once
#include "devtools/server/ServerSettings.h"
#include "devtools/server/ServerState.h"

namespace devserver {

// The players the settings ask for (named, with their known credentials), the party group
// with its room, and a pair group of the first two: what every local game server starts with.
void SeedState(ServerState& state, const ServerSettings& settings);

}  // namespace devserver
