/*
 * Gives scenes of the scene table that have no builder yet a minimal one, so that they can be
 * loaded by name.
 */
#include "frame/scenes/DefaultScenes.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "frame/scenes/EmptySceneRoot.h"
#include "frame/scenes/MySceneManager.h"

void BuildEmptyGameScene(engine::Scene& scene) {
  auto* root = engine::GameObject::Create(scene.Name(), scene);
  auto* stateRoot = engine::GameObject::Create("StateRoot", root);
  root->AddComponent<EmptySceneRoot>()->SetStateRoot(stateRoot);
}

void RegisterDefaultScenes() {
  for (const auto& [type, data] : MySceneManager::DefaultSceneTable()) {
    // The table is read once, so rows added after this call get no builder here.
    if (type == SceneType::Entry || engine::SceneRegistry::Has(data.unitySceneName)) continue;
    engine::SceneRegistry::Register(data.unitySceneName, BuildEmptyGameScene);
  }
}
