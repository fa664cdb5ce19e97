#pragma once
#include <vector>

namespace zorbek {

// A seat's part with nobody at the screen (the desktop player's `--rules`): the owner takes
// the normal mode with the rule view's defaults (or the holes the rules name, when offered);
// on its turn each player taps the first free hole and holds the button until the sword is in;
// the owner plays again after each result. Call after each frame; true once a round is over.
bool PlayUnattended(const std::vector<int>& rules);
// Stabs made so far in this round, for the player's log.
int Progress();

}  // namespace zorbek
