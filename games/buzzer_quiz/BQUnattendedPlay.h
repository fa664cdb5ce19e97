#pragma once
#include <vector>

namespace buzzer_quiz {

// The owner's part on the rule screen with nobody at the screen (the desktop player's
// `--rules Q,S`): a second after the screen is up, picks Q questions and S points to win and
// starts. Call after each frame; true once it has started the game.
bool PlayUnattended(const std::vector<int>& rules);
// The question the record is on, for the player's log.
int Progress();

}  // namespace buzzer_quiz
