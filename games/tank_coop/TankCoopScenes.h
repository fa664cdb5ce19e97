#pragma once
#include <vector>

namespace tank_coop {

// The prototype's development scene and templates.
void RegisterScenes();
// Nobody at the screen: picks the matching layout numbered by rules[0] (0: one tank for two,
// 1: two tanks for four, 2: versus, 3: the duel) and presses ready; with rules[1] 1 it then
// plays on, pressing the pad and the fire button like a hand would. True once it is done.
bool PlayUnattended(const std::vector<int>& rules);

}  // namespace tank_coop
