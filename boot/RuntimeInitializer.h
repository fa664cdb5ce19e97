#pragma once
#include <string>

#include "engine/Routine.h"

namespace engine {
class World;
}

// The load-time initialiser: runs once per player, after the first scene is built and before
// any of its objects wakes. It sets the frame rate, reads the environment file, loads the
// resident "ManagerScene" next to the first scene and makes sure "EntryScene" is active.
class RuntimeInitializer {
 public:
  // The current player's initialiser; world.Boot calls it as its before-wake step.
  static void InitializeBeforeSceneLoad();
  // True once "EntryScene" is loaded and active (or the environment marks a test scene). Per
  // player; nothing sets it back.
  static bool Initialized();
  // The name of the scene the player was started with.
  static const std::string& FirstSceneName();

 private:
  static engine::Routine forcedEntryRoutine(std::string firstScene);
};
