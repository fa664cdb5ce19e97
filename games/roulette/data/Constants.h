#pragma once
#include <cstdint>

#include "server/roulette/RLTNetworkDataType.h"

namespace roulette {

// The roulette's constants; on the wire every enum is its integer value.
class Constants {
 public:
  using NetworkDataType = ::roulette::NetworkDataType;

  // Hundredths of a degree: a drawn end angle is 0 up to this, excluded.
  static constexpr int32_t AngleSteps = 36000;
  // Every spin turns the wheel this many full turns over this many seconds.
  static constexpr int32_t SpinTurns = 8;
  static constexpr float SpinSeconds = 8;
};

}  // namespace roulette
