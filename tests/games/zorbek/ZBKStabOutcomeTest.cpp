/*
 * Checks what a stab leads to: the vibration count of each hole, derived from a seed, and the
 * pop-up's type, force and torque, drawn from a random generator. The vibrations are compared with
 * fixed numbers because separate devices have to agree on them. The drawn values are checked by
 * range and variety over many rounds, with fixed generator seeds so that a run can be repeated.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "frame/util/MyRandom.h"
#include "games/zorbek/barrel/ZBKStabOutcome.h"

namespace zorbek {
namespace {

using Type = Constants::PiratePopUpType;

TEST(ZBKStabOutcome, EveryDeviceDerivesTheSameVibrationsFromTheSeed) {
  struct Case {
    int32_t holes;
    uint32_t seed;
    // One count per hole, in hole order.
    std::vector<int32_t> counts;
  };
  // Derived again, apart from this code, from the generator's and the counts' definitions.
  const Case cases[] = {
      {6, 977, {0, 0, 2, 0, 1, 0}},
      {8, 12345, {0, 0, 0, 0, 3, 3, 0, 0}},
      {3, 0, {2, 0, 0}},
      {12, 3735928559u, {0, 3, 3, 0, 0, 0, 0, 3, 0, 0, 0, 0}},
      {8, 4294967295u, {3, 0, 0, 0, 0, 0, 0, 1}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ZBKStabOutcome::BuildSwordVibrations(c.holes, c.seed), c.counts) << c.seed;
  // The generator on its own: if these fail along with the cases above, the fault is in the number
  // sequence and not in how counts are made from it. Seed 0 has to work as well.
  MyRandom zero(0);
  EXPECT_EQ(zero.getNext(), 4196251524u);
  EXPECT_EQ(zero.getNext(), 4196245710u);
  EXPECT_EQ(zero.getNext(), 2911445741u);
  // No holes gives an empty list.
  EXPECT_TRUE(ZBKStabOutcome::BuildSwordVibrations(0, 5).empty());
}

TEST(ZBKStabOutcome, TheFakeProbabilityChoosesBetweenWaitAndTheNineEffects) {
  std::mt19937 random(7);
  std::set<Type> shown;
  for (int i = 0; i < 500; ++i) {
    // Type None leaves the type to the draw. At probability 0 the draw gives Wait, at 100 it gives
    // one of the effects.
    auto never = ZBKStabOutcome::CreateGamePopupDataRandom(3, false, Type::None, 0, random);
    EXPECT_EQ(never.type, Type::Wait);
    EXPECT_FALSE(never.isPopUp);
    auto always = ZBKStabOutcome::CreateGamePopupDataRandom(3, false, Type::None, 100, random);
    EXPECT_NE(always.type, Type::Wait);
    EXPECT_NE(always.type, Type::Immediately);
    EXPECT_EQ(always.user_id, 3);
    EXPECT_EQ(always.force.y, 0);
    shown.insert(always.type);
  }
  // With 500 draws, missing one of nine evenly likely effects is practically impossible.
  EXPECT_EQ(shown.size(), 9u);
  // A type passed in is kept, even at probability 0, where a drawn one would be Wait.
  EXPECT_EQ(ZBKStabOutcome::CreateGamePopupDataRandom(3, false, Type::Scale, 0, random).type,
            Type::Scale);
}

TEST(ZBKStabOutcome, APopsForceAndTorqueLieInTheirTypesRanges) {
  std::mt19937 random(11);
  std::set<Type> drawn;
  for (int i = 0; i < 2000; ++i) {
    auto p = ZBKStabOutcome::CreateGamePopupDataRandom(4, true, Type::None, 50, random);
    ASSERT_TRUE(p.isPopUp);
    drawn.insert(p.type);
    if (ZBKStabOutcome::IsFirework(p.type)) {
      // Fireworks start slower upwards (5 against 10) but may drift up to 5 sideways and spin; the
      // other types rise almost straight, at most 0.5 to each side.
      EXPECT_EQ(p.force.y, 5);
      for (double v : {p.force.x, p.force.z}) EXPECT_TRUE(v >= -5 && v <= 5) << v;
      for (double v : {p.torque.x, p.torque.y, p.torque.z}) EXPECT_TRUE(v >= 50 && v <= 150) << v;
    } else {
      EXPECT_EQ(p.force.y, 10);
      for (double v : {p.force.x, p.force.z}) EXPECT_TRUE(v >= -0.5 && v <= 0.5) << v;
      EXPECT_EQ(p.torque.x + p.torque.y + p.torque.z, 0);
    }
  }
  // Every type has to turn up, which also proves that both branches above have run.
  EXPECT_EQ(drawn.size(), 11u) << "Immediately to Scale";
}

}  // namespace
}  // namespace zorbek
