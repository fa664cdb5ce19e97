/*
 * Keeps an optional language override in a service of the current world and otherwise asks Util
 * for the device's language.
 */
#include "ui/text/DeviceLanguage.h"

#include "engine/World.h"
#include "frame/util/Util.h"

namespace common {

namespace {
struct DeviceLanguageSetting {
  std::optional<SystemLanguage> language;
};
}  // namespace

SystemLanguage DeviceLanguage::Current() {
  if (auto* w = engine::World::CurrentOrNull())
    if (auto language = w->Service<DeviceLanguageSetting>().language) return *language;
  return Util::DeviceLanguage();
}

void DeviceLanguage::SetOverride(std::optional<SystemLanguage> language) {
  // Without a current world the override is dropped, as there is nowhere to keep it.
  if (auto* w = engine::World::CurrentOrNull())
    w->Service<DeviceLanguageSetting>().language = language;
}

}  // namespace common
