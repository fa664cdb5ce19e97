#pragma once

namespace loomlet {

// Registers the word-chain scene ("GameScene") and the game's templates.
void RegisterScenes();

}  // namespace loomlet
