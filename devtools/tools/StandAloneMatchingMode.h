#pragma once
#include <optional>

#include "frame/data/Constants.h"

namespace devtools {

// The matching mode a stand-alone run launches its game in, as a host would give it in its
// init values; the harness applies it when it hands over to the game. Set per player instance.
class StandAloneMatchingMode {
 public:
  static void Set(std::optional<common::Constants::MatchingMode> mode);
  static std::optional<common::Constants::MatchingMode> Get();
  // Gives the application data manager the set mode; nothing when none is set.
  static void Apply();
};

}  // namespace devtools
