#pragma once
#include <memory>
#include <vector>

#include "ui/text/TextMaterial.h"

namespace common {

// The shared material presets of the GenJyuuGothic font, indexed by their type.
class TMPMaterialPresetTable {
 public:
  enum class GenJyuuGothicMaterialType {
    White = 0,
    White_Red = 1,
    White_Black = 2,
    Red_White = 3,
    Yellow = 4,
    Purple_White = 5,
    Text_Correct = 6,
    Text_Incorrect = 7,
    Blue_White = 8,
  };

  std::vector<TextMaterialPtr> _genJyuuGothicMaterial;

  // None for a type past the list's end.
  TextMaterialPtr GetMaterialPreset(GenJyuuGothicMaterialType type) const;

  // The nine presets of the games' look (face colour first, outline second).
  static std::shared_ptr<TMPMaterialPresetTable> CreateDefault();
};

}  // namespace common
