#pragma once
#include <chrono>

namespace engine {

// The one clock the engine reads, in seconds. Tests inject a ManualClock.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual double Now() const = 0;
};

class SystemClock final : public Clock {
 public:
  SystemClock() : _start(std::chrono::steady_clock::now()) {}
  double Now() const override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
  }

 private:
  std::chrono::steady_clock::time_point _start;
};

class ManualClock final : public Clock {
 public:
  double Now() const override { return _now; }
  void Set(double seconds) { _now = seconds; }
  void Advance(double seconds) { _now += seconds; }

 private:
  double _now = 0;
};

}  // namespace engine
