#pragma once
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

}  // namespace engine
