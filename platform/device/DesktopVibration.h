#pragma once
#include "platform/device/Vibration.h"

namespace platform {

// Desktop vibration: there is no motor; each call writes a log line.
class DesktopVibration final : public Vibration {
 public:
  void Init() override;
  void Vibrate(VibrationPattern pattern) override;
};

}  // namespace platform
