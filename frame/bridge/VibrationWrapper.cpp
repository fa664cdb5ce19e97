/*
 * Forwards vibration requests to the vibration service of the current device services, which is
 * looked up on each call, so no pointer is kept here. The one setting is a service of the current
 * world and starts as false.
 */
#include "frame/bridge/VibrationWrapper.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "platform/device/DeviceServices.h"

namespace common {

namespace {
struct VibrationSettings {
  bool playSoundOnEditer = false;
};
// The shared path of the four pattern calls; Init goes to the service directly.
void Play(platform::VibrationPattern pattern) {
  platform::DeviceServices::Current().GetVibration().Vibrate(pattern);
}
}  // namespace

void VibrationWrapper::Init() {
  engine::Log::Info("<color=lime>Vibration Init</color>");
  platform::DeviceServices::Current().GetVibration().Init();
}

void VibrationWrapper::Vibrate() { Play(platform::VibrationPattern::Default); }
void VibrationWrapper::VibratePop() { Play(platform::VibrationPattern::Pop); }
void VibrationWrapper::VibratePeek() { Play(platform::VibrationPattern::Peek); }
void VibrationWrapper::VibrateNope() { Play(platform::VibrationPattern::Nope); }

bool VibrationWrapper::IsPlaySoundOnEditer() {
  return engine::World::Current().Service<VibrationSettings>().playSoundOnEditer;
}
void VibrationWrapper::SetIsPlaySoundOnEditer(bool on) {
  engine::World::Current().Service<VibrationSettings>().playSoundOnEditer = on;
}

}  // namespace common
