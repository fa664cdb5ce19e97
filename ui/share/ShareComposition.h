#pragma once

namespace common {

// The layout of the share picture in the 1080 x 1920 reference frame, and the builder of the
// "ShareController" template.
struct ShareComposition {
  static constexpr float kReferenceWidth = 1080;
  static constexpr float kReferenceHeight = 1920;
  // The logo band at the top, centred.
  static constexpr float kLogoWidth = 840;
  static constexpr float kLogoHeight = 220;
  static constexpr float kLogoTop = 90;
  static constexpr const char* kLogoTextJa = "ケストローナ";
  static constexpr const char* kLogoTextEn = "KESTRONA";

  // Registers the template's builder; registering twice is harmless.
  static void Register();
};

}  // namespace common
