#pragma once
#include <memory>
#include <string_view>

#include "frame/scenes/SingletonMonoBehaviour.h"
#include "ui/text/TMPMaterialPresetTable.h"

namespace engine {
class GameObject;
}

namespace common {

// Holds the material presets once a game has created it from its template.
class TMPMaterialPresetManager : public SingletonMonoBehaviour<TMPMaterialPresetManager> {
 public:
  static constexpr std::string_view TEMPLATE_NAME = "TMPMaterialPresetManager";

  std::shared_ptr<TMPMaterialPresetTable> _materialPresetTable;

  TextMaterialPtr GetMaterialPreset(TMPMaterialPresetTable::GenJyuuGothicMaterialType type) const;

  // The template's builder: the manager with the default presets.
  static engine::GameObject* Build(engine::GameObject* parent);
};

}  // namespace common
