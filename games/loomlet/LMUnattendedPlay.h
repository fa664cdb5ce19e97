#pragma once
#include <vector>

namespace loomlet {

// Every seat's part with nobody at the screen: the owner starts with rules[0] turns a player;
// each drawer draws a few strokes and names the picture with a word from an authored list.
// True once the result shows.
bool PlayUnattended(const std::vector<int>& rules);
// The turn being played, for the player's log.
int Progress();

}  // namespace loomlet
