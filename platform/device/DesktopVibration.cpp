/*
 * Turns vibration calls into log lines, a ready message from Init and the pattern's name from
 * Vibrate, and keeps no state.
 */
#include "platform/device/DesktopVibration.h"

#include <string>

#include "engine/Log.h"

namespace platform {

void DesktopVibration::Init() { engine::Log::Info("vibration: ready (no motor on this device)"); }

void DesktopVibration::Vibrate(VibrationPattern pattern) {
  engine::Log::Info("vibration: " + std::string(ToString(pattern)));
}

}  // namespace platform
