#pragma once

namespace work_timer {

// Registers the "WorkTimerScene" builder and every template of the game. Safe to call more
// than once.
void RegisterScenes();

}  // namespace work_timer
