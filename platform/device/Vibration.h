/*
 * Names the vibration patterns and declares the interface that the real motor and its test double
 * both implement.
 */
#pragma once
#include <string_view>

namespace platform {

enum class VibrationPattern { Default, Pop, Peek, Nope };
std::string_view ToString(VibrationPattern pattern);

// The device's vibration motor.
class Vibration {
 public:
  virtual ~Vibration() = default;
  virtual void Init() = 0;
  virtual void Vibrate(VibrationPattern pattern) = 0;
};

}  // namespace platform
