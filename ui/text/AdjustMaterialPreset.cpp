/*
 * Styles a label from a shared preset, or puts its own look back when none is found.
 */
#include "ui/text/AdjustMaterialPreset.h"

#include "ui/text/TMPMaterialPresetManager.h"

namespace common {

void AdjustMaterialPreset::SetFontMaterial(engine::ui::Text& label) {
  TMPMaterialPresetManager* manager = TMPMaterialPresetManager::Instance();
  _applied = manager ? manager->GetMaterialPreset(_materialType) : nullptr;
  if (_applied) {
    // Saved once, since on later calls the label may already show a preset's colour.
    if (!_designedColor) _designedColor = label.color();
    label.SetStyle(_applied->style);
    label.SetColor(_applied->faceColor);
    return;
  }
  label.SetStyle({});
  if (_designedColor) label.SetColor(*_designedColor);
}

}  // namespace common
