/*
 * Registers a builder that creates an object under the given parent, attaches the data manager
 * component to it and returns the object to the caller.
 */
#include "games/buzzer_quiz/data/BQDataTemplates.h"

#include <string>

#include "engine/GameObject.h"
#include "frame/scenes/Template.h"
#include "games/buzzer_quiz/data/BQGameDataManager.h"

namespace buzzer_quiz {

void RegisterDataTemplates() {
  TemplateRegistry::Register(std::string(GameDataManagerTemplate), [](engine::GameObject* parent) {
    auto* go = engine::GameObject::Create("BQGameDataManager", parent);
    go->AddComponent<BQGameDataManager>();
    return go;
  });
}

}  // namespace buzzer_quiz
