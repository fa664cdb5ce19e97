#pragma once

namespace buzzer_quiz {

// Registers the "BuzzerQuizScene" builder (scene root, receiver handler, toast manager and the
// state root with every state of the game) and the builders of every template of the game.
// Safe to call more than once.
void RegisterScenes();

}  // namespace buzzer_quiz
