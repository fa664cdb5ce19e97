#pragma once
#include <vector>

namespace work_timer {

// The owner's part with nobody at the screen: opens the length dialog, sets the work and rest
// minutes (the rules' first two values, one minute each by default) and starts the timer; the
// server then switches the phases on its own. Called after each frame; true once started.
bool PlayUnattended(const std::vector<int>& rules);

}  // namespace work_timer
