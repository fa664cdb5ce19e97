#pragma once

namespace zorbek {

// Registers the "ZorbekScene" builder (scene root, receiver handler, the 3D stage, the order
// strip's layer and the state root with the seven states) and every template of the game.
// Safe to call more than once.
void RegisterScenes();

}  // namespace zorbek
