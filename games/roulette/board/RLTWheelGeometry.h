#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "games/roulette/data/RLTGameData.h"

namespace roulette {

// The wheel's arithmetic, which every client must reproduce exactly so that the same drawn
// angle stops on the same sector everywhere. Angles in degrees, counter-clockwise, 0 pointing
// right; the pointer sits at 90.
class RLTWheelGeometry {
 public:
  static constexpr float PointerAngle = 90;
  // Sectors narrower than this share of the wheel show no label.
  static constexpr float LabelMinFraction = 0.03f;

  struct Sector {
    int32_t id = 0;
    float startAngle = 0;
    float endAngle = 0;
    int32_t colorID = 0;
    std::string label;
  };

  // One sector per item in list order, sized by ratio over the sum of ratios.
  static std::vector<Sector> BuildSectors(const std::vector<RLTSettingData::ItemData>& items);
  // The wheel's angle before a spin: two items sit left and right of the pointer.
  static float RestAngle(size_t itemCount) { return itemCount == 2 ? 90.0f : 0.0f; }
  // The first sector whose end is at least E / 100; null when none is.
  static const Sector* ResultOf(const std::vector<Sector>& sectors, int32_t endAngle);
  // An angle brought into [0, 360).
  static float Normalize(float degrees);
  // The rotation from `current` (normalised) that ends at 90 - E / 100 after `turns` full
  // clockwise turns plus the remainder.
  static float SpinDelta(int32_t endAngle, int32_t turns, float current);
  // The right and left reveal fills (0 to 1) that uncover the result sector either side of the
  // pointer.
  static float RightRevealFill(const Sector& result, int32_t endAngle);
  static float LeftRevealFill(const Sector& result, int32_t endAngle);
};

}  // namespace roulette
