#pragma once

namespace speed {

// Registers the "SpeedScene" builder (scene root, receiver handler, the card table, HUD and
// effect layers, and the state root with the four states), the test scene "SpeedSceneSandbox"
// and every template of the game. Safe to call more than once.
void RegisterScenes();

}  // namespace speed
