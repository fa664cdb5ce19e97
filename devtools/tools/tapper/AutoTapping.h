#pragma once
#include <cstdint>

namespace Tovik {

class DefaultDebugTapper;

// Starts the automatic tapper at once, as the debug menu's toggle would (the menu hidden, the
// host's content list silenced), seeded for a reproducible run. Without a menu offering a tapper
// it starts one of its own that lives across scenes. Returns the running tapper.
DefaultDebugTapper* StartAutoTapping(uint32_t seed);

}  // namespace Tovik
