#pragma once
#include <string>
#include <string_view>

#include "frame/data/Constants.h"

namespace engine {
class World;
}

namespace boot {

// Registers the builders of every scene of the player: "ManagerScene", "EntryScene", each
// game's own scene, and an empty scene for every other row of the scene table. Builders are
// process-wide; calling it again changes nothing.
void RegisterScenes();

// Boots a player: registers the scenes and loads `firstScene` with the load-time initialiser,
// which loads "ManagerScene" and, for any other first scene, replaces it with "EntryScene".
// Set the world's host transport (and any other service) before calling; then step frames.
void InstallPlayer(engine::World& world,
                   std::string_view firstScene = common::Constants::EntrySceneName);

}  // namespace boot
