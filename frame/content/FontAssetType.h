#pragma once

namespace common {

// The font assets that games ask for; the font registry of the presentation kit keys its fonts
// by the same values.
enum class FontAssetType {
  None = 0,
  NotoSansJP_Regular_SDF = 1,
  OdibeeSans_Regular_SDF = 2,
  GenJyuuGothic_Medium_SDF = 3,
};

}  // namespace common
