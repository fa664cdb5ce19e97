#pragma once
#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "games/zorbek/data/Constants.h"
#include "games/zorbek/data/ZBKGameData.h"

namespace zorbek {

// What a stab does: the owner's draw of the outcome and its effect, and the per-hole approach
// vibrations that every device derives alike from the record's seed.
struct ZBKStabOutcome {
  using Type = Constants::PiratePopUpType;
  // The effects a stab that does not pop may show.
  static constexpr std::array<Type, 9> FakeTypeTable = {
      Type::ShakeBarrel1, Type::ShakeBarrel2, Type::ShakeBarrel3,
      Type::ShakePirate1, Type::Firework1,    Type::Firework2,
      Type::Firework3,    Type::Firework4,    Type::Scale};

  // One count per game hole (entry k-1 for hole k): about one hole in four gets 1 to 3.
  static std::vector<int32_t> BuildSwordVibrations(int32_t numberOfHoles, uint32_t vibrationSeed);
  // The owner's draw on the engine's general generator; `type` None draws the effect.
  static ZBKGamePopUpData CreateGamePopupDataRandom(int32_t userID, bool popup, Type type,
                                                    int32_t probOfEffectIfFake,
                                                    std::mt19937& random);
  static bool IsFirework(Type type) { return type >= Type::Firework1 && type <= Type::Firework4; }
};

}  // namespace zorbek
