#pragma once
#include <string>

namespace loomlet {

// The game's analytics: "loomlet_view" with the screen entered.
struct LMAnalytics {
  static void LogView(const std::string& page);
  static void LogShare();
};

}  // namespace loomlet
