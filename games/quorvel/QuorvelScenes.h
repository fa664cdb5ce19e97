#pragma once

namespace quorvel {

// Registers the "QuorvelScene" builder (scene root, receiver handler, the UI controller's
// canvas and the state root with the ten states) and the game's templates. Safe to call more
// than once.
void RegisterScenes();

}  // namespace quorvel
