#pragma once

namespace roulette {

// Registers the roulette's scenes and the builders of its templates. Safe to call more than
// once.
void RegisterScenes();

}  // namespace roulette
