/*
 * Checks the arithmetic of pinch zoom: the factor that fingers or wheel steps give, and the share
 * that damping covers in one frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/PinchScale.h"

using engine::input::Finger;
using engine::input::PinchScale;

TEST(PinchScale, FactorIsTheChangeOfTheFingersSpreadAndTheWheelFeedsIt) {
  // The first positions lie 100 apart and the second 50, so the factor is 100 / 50 = 2.
  const std::vector<Finger> apart = {{1, {0, 0}, {25, 0}}, {2, {100, 0}, {75, 0}}};
  EXPECT_FLOAT_EQ(PinchScale::Factor(apart), 2.0f);
  EXPECT_FLOAT_EQ(PinchScale::ScreenCenter(apart).x, 50.0f);
  const std::vector<Finger> one = {{1, {0, 0}, {10, 0}}};
  EXPECT_FLOAT_EQ(PinchScale::Factor(one), 1.0f) << "one finger does not pinch";
  // Wheel steps compound: 1.1 * 1.1 = 1.21, and a step back divides by 1.1.
  EXPECT_FLOAT_EQ(PinchScale::Factor({}, 0.1f, 2), 1.21f);
  EXPECT_NEAR(PinchScale::Factor({}, 0.1f, -1), 1 / 1.1f, 1e-5);
  const std::vector<Finger> still = {{1, {5, 5}, {5, 5}}, {2, {5, 5}, {5, 5}}};
  EXPECT_FLOAT_EQ(PinchScale::Factor(still), 1.0f) << "fingers on one spot";
}

TEST(PinchScale, DampingTakesAShareOfTheRemainderPerFrame) {
  // A negative damping jumps the whole way; zero never moves.
  EXPECT_FLOAT_EQ(PinchScale::DampenFactor(-1, 0.016f), 1.0f);
  EXPECT_FLOAT_EQ(PinchScale::DampenFactor(0, 0.016f), 0.0f);
  EXPECT_NEAR(PinchScale::DampenFactor(10, 0.1f), 1 - std::exp(-1.0f), 1e-6);
  EXPECT_FLOAT_EQ(PinchScale::DampenFactor(1e9f, 1), 1.0f);
}
