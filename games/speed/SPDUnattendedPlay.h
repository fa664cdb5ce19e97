#pragma once
#include <vector>

namespace speed {

// A seat's part with nobody at the screen: the owner starts with the first pile count
// offered, and each seat now and then plays the first card of its hand that fits a pile.
// Call after each frame; true once the game is over.
bool PlayUnattended(const std::vector<int>& rules);
// Cards played so far by every player, for the player's log.
int Progress();

}  // namespace speed
