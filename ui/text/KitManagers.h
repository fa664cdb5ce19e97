#pragma once

namespace engine {
class GameObject;
}

namespace common {

// Adds the presentation kit's resident managers (translation, font registry, dialogs, the
// observer toast) as children of the manager scene's root. The translation manager reads
// "Master/TranslationMaster" from the package. Also registers the kit's templates.
void AddTextManagers(engine::GameObject* managerRoot);
// Registers the builders of the kit's templates by name ("TMPMaterialPresetManager", the
// dialogs and alerts); repeated calls change nothing.
void RegisterTextTemplates();

}  // namespace common
