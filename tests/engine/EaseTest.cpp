/*
 * Compares EvaluateEase with tabulated values for thirty curves, then covers clamping, the
 * optional shape arguments and the inline variant. The table holds the full evaluation to outside
 * numbers and the last test ties the inline one to the full one, so a change to either formula has
 * to keep both in step.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/Ease.h"

using namespace engine;

namespace {

struct EaseCase {
  Ease ease;
  float at[3];  // at 0.2, 0.5 and 0.7, from Penner's original equations
};

// Rows can be worked by hand: InQuad at 0.2 is 0.2 * 0.2 = 0.04, OutQuad there is 1 - 0.8 * 0.8 =
// 0.36, and InOutQuad at 0.7 is 1 - 2 * 0.3 * 0.3 = 0.82.
const EaseCase kCases[] = {
    {Ease::InSine, {0.048943f, 0.292893f, 0.546010f}},
    {Ease::OutSine, {0.309017f, 0.707107f, 0.891007f}},
    {Ease::InOutSine, {0.095492f, 0.500000f, 0.793893f}},
    {Ease::InQuad, {0.040000f, 0.250000f, 0.490000f}},
    {Ease::OutQuad, {0.360000f, 0.750000f, 0.910000f}},
    {Ease::InOutQuad, {0.080000f, 0.500000f, 0.820000f}},
    {Ease::InCubic, {0.008000f, 0.125000f, 0.343000f}},
    {Ease::OutCubic, {0.488000f, 0.875000f, 0.973000f}},
    {Ease::InOutCubic, {0.032000f, 0.500000f, 0.892000f}},
    {Ease::InQuart, {0.001600f, 0.062500f, 0.240100f}},
    {Ease::OutQuart, {0.590400f, 0.937500f, 0.991900f}},
    {Ease::InOutQuart, {0.012800f, 0.500000f, 0.935200f}},
    {Ease::InQuint, {0.000320f, 0.031250f, 0.168070f}},
    {Ease::OutQuint, {0.672320f, 0.968750f, 0.997570f}},
    {Ease::InOutQuint, {0.005120f, 0.500000f, 0.961120f}},
    {Ease::InExpo, {0.003906f, 0.031250f, 0.125000f}},
    {Ease::OutExpo, {0.750000f, 0.968750f, 0.992188f}},
    {Ease::InOutExpo, {0.007812f, 0.500000f, 0.968750f}},
    {Ease::InCirc, {0.020204f, 0.133975f, 0.285857f}},
    {Ease::OutCirc, {0.600000f, 0.866025f, 0.953939f}},
    {Ease::InOutCirc, {0.041742f, 0.500000f, 0.900000f}},
    {Ease::InElastic, {-0.001953f, -0.015625f, 0.125000f}},
    {Ease::OutElastic, {1.125000f, 1.015625f, 1.003906f}},
    {Ease::InOutElastic, {-0.003906f, 0.500000f, 0.976061f}},
    {Ease::InBack, {-0.046451f, -0.087698f, 0.092868f}},
    {Ease::OutBack, {0.705802f, 1.087697f, 1.080200f}},
    {Ease::InOutBack, {-0.092556f, 0.500000f, 1.078833f}},
    {Ease::InBounce, {0.060000f, 0.234375f, 0.319375f}},
    {Ease::OutBounce, {0.302500f, 0.765625f, 0.930625f}},
    {Ease::InOutBounce, {0.113750f, 0.500000f, 0.955000f}},
};

TEST(Ease, EveryPennerCurveMatchesTheClassicEquations) {
  for (const EaseCase& c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    EXPECT_NEAR(EvaluateEase(c.ease, 0.2f), c.at[0], 1e-4);
    EXPECT_NEAR(EvaluateEase(c.ease, 0.5f), c.at[1], 1e-4);
    EXPECT_NEAR(EvaluateEase(c.ease, 0.7f), c.at[2], 1e-4);
    // The tolerance is wider at the start because the exponential 2^(10(t - 1)) does not reach
    // zero there: it gives 2^-10, about 0.00098.
    EXPECT_NEAR(EvaluateEase(c.ease, 0), 0, 1e-3);
    EXPECT_NEAR(EvaluateEase(c.ease, 1), 1, 1e-6);
  }
}

TEST(Ease, LinearAndUnsetAreTheIdentityAndProgressIsClamped) {
  EXPECT_FLOAT_EQ(EvaluateEase(Ease::Linear, 0.3f), 0.3f);
  EXPECT_FLOAT_EQ(EvaluateEase(Ease::Unset, 0.3f), 0.3f);
  EXPECT_FLOAT_EQ(EvaluateEase(Ease::OutQuad, 1.5f), 1.0f);
  EXPECT_FLOAT_EQ(EvaluateEase(Ease::InQuad, -1.0f), 0.0f);
}

TEST(Ease, BackTakesAnOvershootAndElasticAnAmplitudeAndPeriod) {
  // s = 0: InBack is a plain cubic.
  EXPECT_NEAR(EvaluateEase(Ease::InBack, 0.5f, 0), 0.125f, 1e-6);
  // With t * t * ((s + 1) * t - s), s = 3 gives 0.04 * (0.8 - 3) = -0.088 at 0.2, a deeper dip
  // than the default's -0.046.
  EXPECT_LT(EvaluateEase(Ease::InBack, 0.2f, 3), EvaluateEase(Ease::InBack, 0.2f));
  // A larger amplitude swings further past the end value.
  float standard = EvaluateEase(Ease::OutElastic, 0.1f);
  float strong = EvaluateEase(Ease::OutElastic, 0.1f, 2);
  EXPECT_GT(strong, standard);
  EXPECT_NE(EvaluateEase(Ease::OutElastic, 0.1f, -1, 0.6f), standard);
}

// Tweens ease in line for their commonest curves: every curve must give the very same bits as
// the full evaluation, inside 0..1, at its ends and beyond them.
TEST(Ease, TheInlineEvaluationIsTheFullOneBitForBit) {
  const float at[] = {-0.5f, 0.0f, 1e-7f, 0.1f, 0.25f, 1.0f / 3, 0.5f, 0.7f, 0.999999f, 1.0f, 2.0f};
  // Walks the enum by number, so a curve added after InOutBounce is not covered until this bound
  // moves.
  for (int e = static_cast<int>(Ease::Unset); e <= static_cast<int>(Ease::InOutBounce); ++e) {
    const Ease ease = static_cast<Ease>(e);
    for (float t : at) {
      const float full = EvaluateEase(ease, t, 1.2f, 0.4f),
                  inline_ = EvaluateEaseInline(ease, t, 1.2f, 0.4f);
      // Comparing bytes is stricter than ==, which would take -0.0 and 0.0 as equal.
      EXPECT_EQ(std::memcmp(&full, &inline_, sizeof(float)), 0) << "ease " << e << " at " << t;
    }
  }
}

}  // namespace
