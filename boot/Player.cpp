/*
 * Puts the scene builders into the process-wide registry, then boots a world that is told its
 * first scene only by name; registering has to come first, so that the name has a builder when
 * Boot needs it.
 */
#include "boot/Player.h"

#include "boot/EntryScene.h"
#include "boot/ManagerScene.h"
#include "boot/RuntimeInitializer.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "frame/scenes/DefaultScenes.h"
#include "games/catalogue/GameCatalogue.h"

namespace boot {

void RegisterScenes() {
  engine::SceneRegistry::Register(std::string(common::Constants::ManagerSceneName),
                                  BuildManagerScene);
  engine::SceneRegistry::Register(std::string(common::Constants::EntrySceneName), BuildEntryScene);
  common::GameCatalogue::RegisterScenes();
  // Last, so that the games' own builders are kept.
  RegisterDefaultScenes();
}

void InstallPlayer(engine::World& world, std::string_view firstScene) {
  RegisterScenes();
  world.Boot(std::string(firstScene), RuntimeInitializer::InitializeBeforeSceneLoad);
}

}  // namespace boot
