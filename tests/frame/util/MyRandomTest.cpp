#include <gtest/gtest.h>

#include <vector>

#include "frame/util/MyRandom.h"

namespace {
std::vector<uint32_t> Draws(uint32_t seed, int n) {
  MyRandom r(seed);
  std::vector<uint32_t> out;
  for (int i = 0; i < n; ++i) out.push_back(r.getNext());
  return out;
}
std::vector<int32_t> Ranges(uint32_t seed, int32_t min, int32_t max, int n) {
  MyRandom r(seed);
  std::vector<int32_t> out;
  for (int i = 0; i < n; ++i) out.push_back(r.Range(min, max));
  return out;
}
}  // namespace

TEST(MyRandom, SeedsItsStateByTheMultiplierChain) {
  MyRandom r(0);
  EXPECT_EQ(r.x, 0u);
  EXPECT_EQ(r.y, 1u);
  EXPECT_EQ(r.z, 0xC2B2AE3Eu);
  EXPECT_EQ(r.w, 0xFA1DA8C7u);
  r.setSeed(1);
  EXPECT_EQ(r.y, 0xC2B2AE3Eu);
  EXPECT_EQ(r.w, 0xEA26796Cu);
}

TEST(MyRandom, DrawsTheFixedSequencesOfItsSeeds) {
  // Seed 0 by hand: t = 0 (x is 0), so the first draw is w ^ (w >> 19) = 0xFA1DA8C7 ^ 0x1F43.
  EXPECT_EQ(Draws(0, 1)[0], 0xFA1DA8C7u ^ 0x1F43u);
  EXPECT_EQ(Draws(0, 5), (std::vector<uint32_t>{4196251524u, 4196245710u, 2911445741u, 3133537291u,
                                                2910051648u}));
  EXPECT_EQ(Draws(12345, 5),
            (std::vector<uint32_t>{313751075u, 1767921512u, 2968702757u, 992390034u, 2997731515u}));
  EXPECT_EQ(Draws(0xFFFFFFFF, 5), (std::vector<uint32_t>{169139864u, 1568697711u, 3958155121u,
                                                         1200990182u, 3956887954u}));
  EXPECT_EQ(Draws(7, 5), (std::vector<uint32_t>{2321249342u, 3470801274u, 1962602292u, 605773292u,
                                                1974478805u}));
}

TEST(MyRandom, MapsDrawsToRangesAsEveryClientDoes) {
  EXPECT_EQ(Ranges(0, 1, 4, 10), (std::vector<int32_t>{2, 2, 3, 1, 2, 1, 1, 1, 3, 1}));
  EXPECT_EQ(Ranges(42, 0, 10, 10), (std::vector<int32_t>{1, 0, 1, 5, 5, 7, 0, 6, 1, 4}));
  // (5, 5) divides by 4: values from 5 to 8.
  EXPECT_EQ(Ranges(7, 5, 5, 10), (std::vector<int32_t>{7, 7, 5, 5, 6, 5, 6, 7, 8, 5}));
  // (0, 1) divides by nothing: the draw's absolute value.
  EXPECT_EQ(Ranges(7, 0, 1, 2), (std::vector<int32_t>{1973717954, 824166022}));
  for (int32_t v : Ranges(99, 0, 2, 50)) EXPECT_EQ(v, 0);
  for (int32_t v : Ranges(3, 0, 6, 200)) {
    EXPECT_GE(v, 0);
    EXPECT_LE(v, 4);
  }
}

TEST(MyRandom, RangeAdvancesExactlyLikeOneDraw) {
  MyRandom a(2024), b(2024);
  a.Range(1, 4);
  b.getNext();
  EXPECT_EQ(a.getNext(), b.getNext());
  MyRandom c(2024), d(2024);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(c.Range(0, 17), d.Range(0, 17));
}

TEST(MyRandom, EdgeCasesHaveDefinedResults) {
  // A state whose next draw is 0x80000000: x = 0 gives t = 0, and w ^ (w >> 19) = 0x80000000.
  auto atMin = [] {
    MyRandom r(0);
    r.x = 0;
    r.w = 0x80001000u;
    return r;
  };
  {
    MyRandom r = atMin();
    EXPECT_EQ(r.getNext(), 0x80000000u);
  }
  struct Case {
    int32_t min, max, expected;
  } cases[] = {
      {1, 4, -1},                     // INT32_MIN % 3 is -2
      {0, 1, INT32_MIN},              // divisor 0: unreduced, stays negative
      {5, 0, 5},                      // divisor -1: 0 (undefined in C++ without the rule)
      {0, INT32_MIN, 0 - 1},          // max - 1 wraps to INT32_MAX: INT32_MIN % INT32_MAX is -1
      {INT32_MAX, 4, INT32_MAX - 2},  // INT32_MIN % 3 is -2
  };
  for (const auto& c : cases) {
    MyRandom r = atMin();
    EXPECT_EQ(r.Range(c.min, c.max), c.expected) << c.min << "," << c.max;
  }
  // The sum wraps instead of overflowing.
  MyRandom r(7);
  EXPECT_EQ(r.Range(INT32_MAX, 1),
            static_cast<int32_t>(static_cast<uint32_t>(INT32_MAX) + 1973717954u));
}

TEST(MyRandom, TwoGeneratorsWithOneSeedAgreeDrawForDraw) {
  MyRandom a(0), b(0);
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(a.getNext(), b.getNext());
  MyRandom unseeded;  // seeded from the clock: must simply work
  unseeded.getNext();
}
