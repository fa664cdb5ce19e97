#pragma once

namespace memorygame {

// Registers the "MemoryGameScene" builder (scene root, receiver handler, card grid, icon layer
// and the state root with the five states) and every template of the game. Safe to call more
// than once.
void RegisterScenes();

}  // namespace memorygame
