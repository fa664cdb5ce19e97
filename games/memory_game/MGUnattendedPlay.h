#pragma once
#include <vector>

namespace memorygame {

// A seat's part with nobody at the screen (the desktop player's `--rules`): the owner starts
// with the count the rules name when it is offered, else the master's default, and on every
// turn of this seat it picks two cards, remembering the faces it has seen as a player would.
// Call after each frame; true once the game is over.
bool PlayUnattended(const std::vector<int>& rules);
// Pairs taken so far, for the player's log.
int Progress();

}  // namespace memorygame
