/*
 * Makes the shared text presets and finds them by type. Each preset is built from two packed
 * 0xRRGGBB colours, an outline width and a shadow flag. A type's number is used directly as the
 * index into the list, so both must keep the same order.
 */
#include "ui/text/TMPMaterialPresetTable.h"

#include <cstdint>

namespace common {

namespace {
engine::Color Rgb(uint32_t rgb) {
  // The casts keep the low byte: for 0xE53935 the shifts give 0xE5 and 0xE539, the latter cut to
  // 0x39, and the last part is 0x35.
  return engine::Color::FromRGBA8(static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                                  static_cast<uint8_t>(rgb));
}

TextMaterialPtr Preset(const char* name, uint32_t face, float outline, uint32_t outlineColor,
                       bool shadow) {
  auto m = std::make_shared<TextMaterial>();
  m->name = name;
  m->faceColor = Rgb(face);
  m->style.outlineWidth = outline;
  m->style.outlineColor = Rgb(outlineColor);
  m->style.shadow = shadow;
  return m;
}
}  // namespace

TextMaterialPtr TMPMaterialPresetTable::GetMaterialPreset(GenJyuuGothicMaterialType type) const {
  size_t index = static_cast<size_t>(type);
  if (static_cast<int>(type) < 0 || index >= _genJyuuGothicMaterial.size()) return nullptr;
  return _genJyuuGothicMaterial[index];
}

std::shared_ptr<TMPMaterialPresetTable> TMPMaterialPresetTable::CreateDefault() {
  auto table = std::make_shared<TMPMaterialPresetTable>();
  // Text_Correct = 6 has to stay the seventh entry; an entry inserted before it would shift it and
  // those behind it.
  table->_genJyuuGothicMaterial = {
      Preset("White", 0xFFFFFF, 0, 0x000000, false),
      Preset("White_Red", 0xFFFFFF, 4, 0xE53935, false),
      Preset("White_Black", 0xFFFFFF, 4, 0x222222, false),
      Preset("Red_White", 0xE53935, 4, 0xFFFFFF, false),
      Preset("Yellow", 0xFFD740, 3, 0x5D4037, false),
      Preset("Purple_White", 0x7E57C2, 4, 0xFFFFFF, false),
      Preset("Text_Correct", 0xFF5252, 5, 0xFFFFFF, true),
      Preset("Text_Incorrect", 0x448AFF, 5, 0xFFFFFF, true),
      Preset("Blue_White", 0x1E88E5, 4, 0xFFFFFF, false),
  };
  return table;
}

}  // namespace common
