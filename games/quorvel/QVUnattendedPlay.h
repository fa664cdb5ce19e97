#pragma once
#include <vector>

namespace quorvel {

// The desktop player's seat with nobody at the screen: the owner starts, each seat votes for
// the member after itself and moves on from the finish screen. True once the final result shows.
bool PlayUnattended(const std::vector<int>& rules);
// The question the game is on, 0 before the first.
int Progress();

}  // namespace quorvel
