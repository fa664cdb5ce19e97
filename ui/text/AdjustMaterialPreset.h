#pragma once
#include <optional>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/ui/Text.h"
#include "ui/text/TMPMaterialPresetTable.h"

namespace common {

// Gives the label beside it one of the shared material presets.
class AdjustMaterialPreset : public engine::Behaviour {
 public:
  TMPMaterialPresetTable::GenJyuuGothicMaterialType _materialType =
      TMPMaterialPresetTable::GenJyuuGothicMaterialType::White;

  // The preset from the manager; without the manager or the preset the label goes back to its
  // own colour with no outline or shadow.
  void SetFontMaterial(engine::ui::Text& label);
  TextMaterialPtr AppliedMaterial() const { return _applied; }

 private:
  std::optional<engine::Color> _designedColor;  // the label's colour before the first preset
  TextMaterialPtr _applied;
};

}  // namespace common
