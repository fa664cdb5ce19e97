#pragma once
#include <string>

namespace engine {
class Scene;
}

// Registers, for every content scene of the table except the entry scene, a builder of an empty
// game scene (a root with an EmptySceneRoot and its state root). Scenes that have a builder
// already keep it, so games may register theirs first.
void RegisterDefaultScenes();
// Fills `scene` as an empty game scene: the root object is named after the scene.
void BuildEmptyGameScene(engine::Scene& scene);
