/*
 * Builds two development scenes whose starter components request the martial scene from their
 * Start. The local one creates resident managers of its own, while the room-matching one creates
 * none and relies on those already present.
 */
#include "devtools/martial/MARDevScenes.h"

#include <string>

#include "boot/ManagerScene.h"
#include "devtools/martial/MARLocalInitialize.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace martial {

namespace {
void BuildLocal(engine::Scene& scene) {
  engine::GameObject* managers = engine::GameObject::Create("Managers", scene);
  // Added before the starter, whose Start looks for the application data manager.
  boot::AddResidentManagers(managers);
  engine::GameObject::Create("MARLocalInitialize", scene)->AddComponent<MARLocalInitialize>();
}

void BuildRoomMatchingDev(engine::Scene& scene) {
  engine::GameObject::Create("MARRoomMatchingDevInitialize", scene)
      ->AddComponent<MARRoomMatchingDevInitialize>();
}
}  // namespace

void RegisterDevScenes() {
  engine::SceneRegistry::Register(std::string(kMartialLocalSceneName), BuildLocal);
  engine::SceneRegistry::Register(std::string(kMartialRoomMatchingDevSceneName),
                                  BuildRoomMatchingDev);
}

}  // namespace martial
