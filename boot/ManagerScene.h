#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace boot {

// Fills "ManagerScene" with every resident manager of the player, under one root.
void BuildManagerScene(engine::Scene& scene);
// The frame's, the game-server client's and the kit's managers, under `managerRoot`.
void AddResidentManagers(engine::GameObject* managerRoot);

}  // namespace boot
