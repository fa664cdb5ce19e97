#pragma once
#include <string>

namespace martial {

// Martial's items of the resident debug menu, added while the martial scene runs and removed
// by their tag when it goes; items of other tags stay.
struct MAR_DebugPanel {
  static constexpr const char* Tag = "martial";
  static constexpr float NoMatchingTimeoutSeconds = 100000000;
  static constexpr float MatchingTimeoutSeconds = 120;

  // Nothing when the run has no debug menu.
  static void AddDebugItems();
  static void RemoveDebugItems();
};

}  // namespace martial
