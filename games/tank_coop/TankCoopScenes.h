#pragma once
#include <vector>

namespace tank_coop {

// The prototype's development scene and templates.
void RegisterScenes();
// Headless: picks the matching layout numbered by rules[0] (0: one tank for two, 1: two tanks
// for four, 2: versus, 3: the duel), then presses ready. True once ready was pressed.
bool PlayUnattended(const std::vector<int>& rules);

}  // namespace tank_coop
