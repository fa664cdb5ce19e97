/*
 * Turns linear progress into eased progress, one formula per curve, with nothing kept between
 * calls. EvaluateEase clamps the progress, settles the Back overshoot and picks the curve; power
 * and bounce curves share small helpers. Back and elastic results can leave 0..1 on the way.
 */
#include "engine/Ease.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kPiF = 3.14159265358979323846f;
constexpr float kTwoPi = 2 * kPiF;

// Four parabolas with one steepness, each shifted to its own low point. For t = 0.5 the second
// applies: t becomes about -0.045, giving 0.765625.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float InBounce(float t) { return 1 - OutBounce(1 - t); }

// Elastic phase shift for an amplitude a (a below 1 counts as 1, with the quarter-period shift).
float ElasticShift(float& a, float p) {
  // The amplitude is raised through the reference, so the caller's formula uses 1 as well. It also
  // keeps 1 / a within the range of asin.
  if (a < 1) {
    a = 1;
    return p / 4;
  }
  // Chosen so that a * sin(shift * 2pi / p) is 1, which makes the curve meet its end value.
  return p / kTwoPi * std::asin(1 / a);
}

float Pow(float t, int n) {
  float r = 1;
  for (int i = 0; i < n; ++i) r *= t;
  return r;
}

float InPow(float t, int n) { return Pow(t, n); }
float OutPow(float t, int n) { return 1 - Pow(1 - t, n); }
// Two half-size curves meeting at 0.5: with n = 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
float InOutPow(float t, int n) { return t < 0.5f ? Pow(2 * t, n) / 2 : 1 - Pow(2 - 2 * t, n) / 2; }

}  // namespace

// EvaluateEaseInline repeats the Linear, InOutSine and OutQuad formulas, so a change to those must
// be made in both.
float EvaluateEase(Ease ease, float t, float param, float period) {
  // The circular curves need this too: beyond 0..1 their square roots could get negative input.
  t = std::clamp(t, 0.0f, 1.0f);
  const float s = param < 0 ? kDefaultBackOvershoot : param;
  switch (ease) {
    case Ease::Unset:
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - detail::SinQuarter(1 - t);
    case Ease::OutSine:
      return detail::SinQuarter(t);
    case Ease::InOutSine: {
      float s = detail::SinQuarter(t);  // (1 - cos(pi t)) / 2 = sin^2(pi t / 2)
      return s * s;
    }
    case Ease::InQuad:
      return InPow(t, 2);
    case Ease::OutQuad:
      return OutPow(t, 2);
    case Ease::InOutQuad:
      return InOutPow(t, 2);
    case Ease::InCubic:
      return InPow(t, 3);
    case Ease::OutCubic:
      return OutPow(t, 3);
    case Ease::InOutCubic:
      return InOutPow(t, 3);
    case Ease::InQuart:
      return InPow(t, 4);
    case Ease::OutQuart:
      return OutPow(t, 4);
    case Ease::InOutQuart:
      return InOutPow(t, 4);
    case Ease::InQuint:
      return InPow(t, 5);
    case Ease::OutQuint:
      return OutPow(t, 5);
    case Ease::InOutQuint:
      return InOutPow(t, 5);
    case Ease::InExpo:
      // The power alone would give about 0.001 at 0, so the end is set exactly.
      return t <= 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
    case Ease::OutExpo:
      return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
      if (t <= 0) return 0;
      if (t >= 1) return 1;
      return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InCirc:
      return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
      return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                      : (std::sqrt(1 - (2 - 2 * t) * (2 - 2 * t)) + 1) / 2;
    case Ease::InElastic: {
      if (t <= 0 || t >= 1) return t;
      // Takes the raw param, not s: a negative value here means amplitude 1, not the Back
      // overshoot.
      float p = period > 0 ? period : 0.3f, a = param;
      float shift = ElasticShift(a, p);
      // Now -1..0, so the power grows to 1 towards the end.
      t -= 1;
      return -(a * std::pow(2.0f, 10 * t) * std::sin((t - shift) * kTwoPi / p));
    }
    case Ease::OutElastic: {
      if (t <= 0 || t >= 1) return t;
      float p = period > 0 ? period : 0.3f, a = param;
      float shift = ElasticShift(a, p);
      return a * std::pow(2.0f, -10 * t) * std::sin((t - shift) * kTwoPi / p) + 1;
    }
    case Ease::InOutElastic: {
      if (t <= 0 || t >= 1) return t;
      float p = period > 0 ? period : 0.45f, a = param;
      float shift = ElasticShift(a, p);
      // Now -1..1; both branches come to 0.5 at the middle.
      t = 2 * t - 1;
      if (t < 0) return -0.5f * a * std::pow(2.0f, 10 * t) * std::sin((t - shift) * kTwoPi / p);
      return a * std::pow(2.0f, -10 * t) * std::sin((t - shift) * kTwoPi / p) * 0.5f + 1;
    }
    case Ease::InBack:
      // Dips below zero first: with the default overshoot, t = 0.5 gives about -0.088.
      return t * t * ((s + 1) * t - s);
    case Ease::OutBack: {
      float u = t - 1;
      return u * u * ((s + 1) * u + s) + 1;
    }
    case Ease::InOutBack: {
      float s2 = s * 1.525f;
      if (t < 0.5f) {
        float u = 2 * t;
        return u * u * ((s2 + 1) * u - s2) / 2;
      }
      float u = 2 * t - 2;
      return (u * u * ((s2 + 1) * u + s2) + 2) / 2;
    }
    case Ease::InBounce:
      return InBounce(t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      // Each half runs a full bounce at half height: t = 0.25 gives (1 - 0.765625) / 2, about
      // 0.117.
      return t < 0.5f ? InBounce(2 * t) / 2 : OutBounce(2 * t - 1) / 2 + 0.5f;
  }
  // Reached only by a value outside the enum's list, which then eases linearly.
  return t;
}

}  // namespace engine
