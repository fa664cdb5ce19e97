#pragma once
#include <vector>

namespace drawing_quiz {

// A seat's part with nobody at the screen (the desktop player's `--rules`): the owner starts
// with the master's default genre in the display language, every player takes the theme on
// screen, draws a few strokes and finishes, watches each question a moment, answers (right
// every other time) and confirms. Call after each frame; true once the result is shown.
bool PlayUnattended(const std::vector<int>& rules);
// The question being played, for the player's log.
int Progress();

}  // namespace drawing_quiz
