#pragma once
#include <optional>

#include "frame/data/SystemLanguage.h"

namespace common {

// The device's system language for this player: the machine's locale, unless a setting (the
// desktop player's option, a test) chose one for the current world.
class DeviceLanguage {
 public:
  static SystemLanguage Current();
  static void SetOverride(std::optional<SystemLanguage> language);
};

}  // namespace common
