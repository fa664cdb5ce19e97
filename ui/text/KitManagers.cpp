/*
 * Registers the kit's template builders and builds its resident managers under a given root.
 * AddTextManagers registers first, then creates the managers within one build scope of the current
 * world. It does not build the material preset manager itself, whose builder is only registered.
 */
#include "ui/text/KitManagers.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "frame/scenes/Template.h"
#include "ui/controller/ObserverToastManager.h"
#include "ui/dialog/DialogTemplates.h"
#include "ui/text/TMPAssetManager.h"
#include "ui/text/TMPMaterialPresetManager.h"
#include "ui/text/TranslationManager.h"

namespace common {

void RegisterTextTemplates() {
  if (!TemplateRegistry::Has(TMPMaterialPresetManager::TEMPLATE_NAME))
    TemplateRegistry::Register(std::string(TMPMaterialPresetManager::TEMPLATE_NAME),
                               &TMPMaterialPresetManager::Build);
  ui::dialog::DialogTemplates::Register();
  if (!TemplateRegistry::Has(ObserverToastManager::TEMPLATE_NAME))
    TemplateRegistry::Register(std::string(ObserverToastManager::TEMPLATE_NAME),
                               &ObserverToastManager::Build);
}

void AddTextManagers(engine::GameObject* managerRoot) {
  RegisterTextTemplates();
  engine::World::BuildScope scope(engine::World::Current());
  auto* translation = engine::GameObject::Create("TranslationManager", managerRoot);
  // Load may return null; the manager then still runs and answers look-ups with MASTER_IS_NULL.
  // The tables must be in place before Awake, which parses them.
  translation->AddComponent<TranslationManager>()->_translationMaster = TranslationMaster::Load();
  engine::GameObject::Create("TMPAssetManager", managerRoot)->AddComponent<TMPAssetManager>();
  ui::dialog::DialogTemplates::BuildDialogManager(managerRoot);
  ObserverToastManager::Build(managerRoot);
}

}  // namespace common
