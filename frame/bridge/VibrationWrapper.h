#pragma once

namespace common {

// The device's vibration patterns.
class VibrationWrapper {
 public:
  static void Init();
  static void Vibrate();
  static void VibratePop();
  static void VibratePeek();
  static void VibrateNope();
  // Kept for the editor's tooling; the vibrations do not consult it.
  static bool IsPlaySoundOnEditer();
  static void SetIsPlaySoundOnEditer(bool on);
};

}  // namespace common
