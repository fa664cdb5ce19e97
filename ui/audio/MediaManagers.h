#pragma once

namespace engine {
class GameObject;
}

// Adds the presentation kit's resident media managers (sounds, effects, picture preview) under
// the root of "ManagerScene", and registers the builders of the kit's effect and share templates.
void AddMediaManagers(engine::GameObject* managerRoot);
