#pragma once
#include <cfloat>
#include <cstdint>
#include <random>

#include "devtools/tools/tapper/DebugTapper.h"

namespace Tovik {

// The tapper of the debug menu: gestures from random places of the screen with log-normal
// lengths and durations (the median a 0.1 s tap of 1 % of the longer side), passing through
// the developer interface ("DebugUi").
class DefaultDebugTapper : public DebugTapper {
 public:
  static constexpr const char* kPassThroughName = "DebugUi";

  using DebugTapper::ManualStart;
  // With the tapper's own settings (a mark drawn in code when none is set).
  void ManualStart() override;
  // The draws of the gestures; the same seed gives the same gestures.
  void SetSeed(uint32_t seed) { _random.seed(seed); }
  // A standard normal draw (Box-Muller, the second value kept for the next call).
  float NormalDistributionRandom();

 protected:
  void UpdateTap(int tapIndex) override;
  bool ToBeIgnored(engine::GameObject* object) const override;

 private:
  float Uniform();          // [0, 1]
  float UniformPositive();  // (0, 1]: the log of 0 would make an endless gesture

  float normalDistributionCosine = FLT_MAX;
  std::mt19937 _random;
};

// A ring drawn in code: the default mark of a pointer.
engine::render::SpritePtr MakeTapMarkSprite();

}  // namespace Tovik
