#pragma once
#include <algorithm>
#include <functional>

namespace engine {

// Penner's ease curves, in the order tweening libraries list them. Unset stands for "no
// choice" (a tween then uses its default ease).
enum class Ease {
  Unset = 0,
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
};

// A custom ease: progress 0..1 in, eased progress out (0 at 0 and 1 at 1 for most curves).
using EaseFunction = std::function<float(float)>;

constexpr float kDefaultBackOvershoot = 1.70158f;

// Eased progress of `t` (clamped to 0..1). `overshootOrAmplitude` is the Back overshoot
// (1.70158 when negative) or the Elastic amplitude (1 when negative or below 1); `period` is the
// Elastic period (0: 0.3, or 0.45 for InOut). Unset evaluates as Linear.
float EvaluateEase(Ease ease, float t, float overshootOrAmplitude = -1, float period = 0);

namespace detail {
// sin(x * pi / 2) for x in 0..1, to about 1e-7: the sine eases run for every tween every frame
// and the library sine costs as much as the rest of a tween's step.
inline float SinQuarter(float x) {
  const float y = x * (3.14159265358979323846f / 2);
  const float y2 = y * y, y4 = y2 * y2, y8 = y4 * y4;
  // Taylor to y^11, evaluated in parallel pairs (Estrin) to keep the dependency chain short.
  const float a = 1 - y2 * (1.0f / 6), b = 1.0f / 120 - y2 * (1.0f / 5040),
              c = 1.0f / 362880 - y2 * (1.0f / 39916800);
  return y * (a + y4 * b + y8 * c);
}
}  // namespace detail

// The same as EvaluateEase, with the curves that most tweens use worked out in line (a tween
// eases every frame).
inline float EvaluateEaseInline(Ease ease, float t, float overshootOrAmplitude = -1,
                                float period = 0) {
  switch (ease) {
    case Ease::Unset:
    case Ease::Linear:
      return std::clamp(t, 0.0f, 1.0f);
    case Ease::InOutSine: {
      const float s = detail::SinQuarter(std::clamp(t, 0.0f, 1.0f));
      return s * s;
    }
    case Ease::OutQuad: {
      const float u = 1 - std::clamp(t, 0.0f, 1.0f);
      return 1 - u * u;
    }
    default:
      return EvaluateEase(ease, t, overshootOrAmplitude, period);
  }
}

}  // namespace engine
