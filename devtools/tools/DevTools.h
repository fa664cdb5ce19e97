#pragma once

namespace devtools {

// Registers the developer tools a player offers: the debug menu's templates and the
// stand-alone harness scene. Call before booting the player. Process-wide.
void RegisterTools();

}  // namespace devtools
