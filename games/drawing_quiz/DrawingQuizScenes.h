#pragma once

namespace drawing_quiz {

// Registers the "DrawingQuizScene" builder (scene root, receiver handler, drawing manager,
// sender and every state of the game) and the game's template builders. Safe to call more
// than once.
void RegisterScenes();

}  // namespace drawing_quiz
