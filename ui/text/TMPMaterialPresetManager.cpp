/*
 * Builds the object that carries the preset table and passes look-ups on to that table.
 */
#include "ui/text/TMPMaterialPresetManager.h"

#include "engine/GameObject.h"

namespace common {

TextMaterialPtr TMPMaterialPresetManager::GetMaterialPreset(
    TMPMaterialPresetTable::GenJyuuGothicMaterialType type) const {
  // Null is a normal answer while no table is set; AdjustMaterialPreset then returns its label to
  // the plain style.
  return _materialPresetTable ? _materialPresetTable->GetMaterialPreset(type) : nullptr;
}

engine::GameObject* TMPMaterialPresetManager::Build(engine::GameObject* parent) {
  auto* root = engine::GameObject::Create(std::string(TEMPLATE_NAME), parent);
  root->AddComponent<TMPMaterialPresetManager>()->_materialPresetTable =
      TMPMaterialPresetTable::CreateDefault();
  return root;
}

}  // namespace common
