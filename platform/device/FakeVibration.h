/*
 * Stands in for the vibration motor in tests: it counts Init calls and keeps the requested
 * patterns in order, repeats included.
 */
#pragma once
#include <vector>

#include "platform/device/Vibration.h"

namespace platform {

class FakeVibration final : public Vibration {
 public:
  void Init() override { ++_inits; }
  void Vibrate(VibrationPattern pattern) override { _patterns.push_back(pattern); }
  int Inits() const { return _inits; }
  const std::vector<VibrationPattern>& Patterns() const { return _patterns; }

 private:
  int _inits = 0;
  std::vector<VibrationPattern> _patterns;
};

}  // namespace platform
