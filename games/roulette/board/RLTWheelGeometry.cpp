/*
 * Lays the items out as adjoining sectors, finds the one a drawn angle falls in, and works out the
 * turn and the reveal shares that match it. The functions keep no state, so equal input gives
 * equal results.
 */
#include "games/roulette/board/RLTWheelGeometry.h"

#include <cmath>

namespace roulette {

std::vector<RLTWheelGeometry::Sector> RLTWheelGeometry::BuildSectors(
    const std::vector<RLTSettingData::ItemData>& items) {
  std::vector<Sector> sectors;
  // Summed in 64 bits, since 32-bit ratios added together could overflow.
  int64_t sum = 0;
  for (const auto& item : items) sum += item.ratio;
  // Covers an empty list too, and keeps the division below from a zero sum.
  if (sum <= 0) return sectors;
  sectors.reserve(items.size());
  float start = 0;
  for (const auto& item : items) {
    float fraction = static_cast<float>(item.ratio) / static_cast<float>(sum);
    float end = start + fraction * 360.0f;
    sectors.push_back(
        Sector{item.id, start, end, item.colorID, fraction >= LabelMinFraction ? item.text : ""});
    start = end;
  }
  return sectors;
}

const RLTWheelGeometry::Sector* RLTWheelGeometry::ResultOf(const std::vector<Sector>& sectors,
                                                           int32_t endAngle) {
  const float target = static_cast<float>(endAngle) / 100.0f;
  // A shared edge belongs to the earlier sector: with ends 120, 240 and 360, an angle of 12000
  // gives the first.
  for (const auto& sector : sectors)
    if (sector.endAngle >= target) return &sector;
  return nullptr;
}

float RLTWheelGeometry::Normalize(float degrees) {
  float r = std::fmod(degrees, 360.0f);
  if (r < 0) r += 360.0f;
  // A tiny negative angle plus 360 can round to exactly 360, which must become 0.
  return r >= 360.0f ? 0.0f : r;
}

float RLTWheelGeometry::SpinDelta(int32_t endAngle, int32_t turns, float current) {
  // For 4500, 8 turns and a current angle of 0: -2880 - (45 - 90) = -2835, leaving the wheel at
  // 45.
  return -(static_cast<float>(turns) * 360.0f) -
         (static_cast<float>(endAngle) / 100.0f + current - PointerAngle);
}

float RLTWheelGeometry::RightRevealFill(const Sector& result, int32_t endAngle) {
  return (static_cast<float>(endAngle) / 100.0f - result.startAngle) / 360.0f;
}

float RLTWheelGeometry::LeftRevealFill(const Sector& result, int32_t endAngle) {
  float span = result.endAngle - result.startAngle;
  return (span - (static_cast<float>(endAngle) / 100.0f - result.startAngle)) / 360.0f;
}

}  // namespace roulette
