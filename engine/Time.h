#pragma once
#include <cstdint>

namespace engine {

// Waits on the clock count as over this close to their end, so that sums of frame steps
// (thirty steps of 1/30 s) reach a whole second.
constexpr double kTimeEpsilon = 1e-6;

// Frame timing of the current world, read like the engine's static time.
struct TimeState {
  double time = 0;          // scaled seconds since start-up, at the frame's start
  double unscaledTime = 0;  // unscaled seconds since start-up
  double deltaTime = 0;
  double unscaledDeltaTime = 0;
  double fixedDeltaTime = 0.02;
  double fixedTime = 0;
  double maximumDeltaTime = 1.0 / 3.0;
  double timeScale = 1;
  double realtimeSinceStartup = 0;  // the clock now, minus the clock at start-up
  int64_t frameCount = 0;
  bool inFixedStep = false;
};

class Time {
 public:
  static double time();
  static double unscaledTime();
  static double deltaTime();  // the fixed step while fixed updates run
  static double unscaledDeltaTime();
  static double fixedDeltaTime();
  static double timeScale();
  static void SetTimeScale(double scale);
  static double realtimeSinceStartup();
  static int64_t frameCount();
};

}  // namespace engine
