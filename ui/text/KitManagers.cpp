#include "ui/text/KitManagers.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "frame/Template.h"
#include "ui/text/TMPAssetManager.h"
#include "ui/text/TMPMaterialPresetManager.h"
#include "ui/text/TranslationManager.h"

namespace common {

void RegisterTextTemplates() {
  if (!TemplateRegistry::Has(TMPMaterialPresetManager::TEMPLATE_NAME))
    TemplateRegistry::Register(std::string(TMPMaterialPresetManager::TEMPLATE_NAME),
                               &TMPMaterialPresetManager::Build);
}

void AddTextManagers(engine::GameObject* managerRoot) {
  RegisterTextTemplates();
  engine::World::BuildScope scope(engine::World::Current());
  auto* translation = engine::GameObject::Create("TranslationManager", managerRoot);
  translation->AddComponent<TranslationManager>()->_translationMaster = TranslationMaster::Load();
  engine::GameObject::Create("TMPAssetManager", managerRoot)->AddComponent<TMPAssetManager>();
}

}  // namespace common
