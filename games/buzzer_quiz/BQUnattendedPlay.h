#pragma once
#include <vector>

namespace buzzer_quiz {

// A seat with nobody at the screen (the desktop player's `--rules Q,S`): the owner, a second
// after the rule screen is up, picks Q questions and S points to win and starts; then every
// such seat buzzes each question and picks its answer. Call after each frame; true once the
// result is shown.
bool PlayUnattended(const std::vector<int>& rules);
// The question the record is on, for the player's log.
int Progress();

}  // namespace buzzer_quiz
