#pragma once
#include <chrono>
#include <ctime>
#include <functional>

// The device's wall clock, per player instance. With the engine's system clock it is the
// system's time; with any other clock (tests) it starts at the real time of its first reading
// and then advances with the engine's clock, so stepped frames move it in step.
class DeviceClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  static TimePoint UtcNow();
  // Replaces the current world's source (tests that need a fixed date).
  static void SetSource(std::function<TimePoint()> source);
  // The local calendar fields of an instant (TZ rules of the device).
  static std::tm ToLocal(TimePoint t);
  static std::tm ToUtc(TimePoint t);
};
