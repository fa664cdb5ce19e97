/*
 * Hands out the device services of one player instance. A getter builds the desktop implementation
 * the first time it finds its pointer empty, then returns that same object until a setter replaces
 * it. The share sheet and the gallery are built from the instance's settings, the other services
 * from nothing. The ToString functions turn the device enums into fixed strings that need no
 * freeing.
 */
#include "platform/device/DeviceServices.h"

#include "engine/World.h"
#include "platform/device/DesktopBrowser.h"
#include "platform/device/DesktopGallery.h"
#include "platform/device/DesktopShareSheet.h"
#include "platform/device/DesktopVibration.h"
#include "platform/device/DesktopWebView.h"

namespace platform {

DeviceServices& DeviceServices::Of(engine::World& world) { return world.Service<DeviceServices>(); }
DeviceServices& DeviceServices::Current() { return Of(engine::World::Current()); }

ShareSheet& DeviceServices::GetShareSheet() {
  // A sheet installed through the setter makes this pointer non-null, so the desktop one is not
  // built. Setting a null pointer brings back the desktop sheet at the next call.
  if (!_share) _share = std::make_shared<DesktopShareSheet>(_settings);
  return *_share;
}

Gallery& DeviceServices::GetGallery() {
  if (!_gallery) _gallery = std::make_shared<DesktopGallery>(_settings);
  return *_gallery;
}

WebViewFactory& DeviceServices::GetWebViews() {
  if (!_webViews) _webViews = std::make_shared<DesktopWebViewFactory>();
  return *_webViews;
}

Browser& DeviceServices::GetBrowser() {
  if (!_browser) _browser = std::make_shared<DesktopBrowser>();
  return *_browser;
}

Vibration& DeviceServices::GetVibration() {
  if (!_vibration) _vibration = std::make_shared<DesktopVibration>();
  return *_vibration;
}

std::string_view ToString(ShareOutcome outcome) {
  switch (outcome) {
    case ShareOutcome::Shared:
      return "Shared";
    case ShareOutcome::NotShared:
      return "NotShared";
    case ShareOutcome::Unknown:
      break;
  }
  // Unknown arrives here through its break, as does a number outside the enum.
  return "Unknown";
}

std::string_view ToString(GalleryPermission permission) {
  switch (permission) {
    case GalleryPermission::Denied:
      return "Denied";
    case GalleryPermission::Granted:
      return "Granted";
    case GalleryPermission::ShouldAsk:
      return "ShouldAsk";
  }
  return "Denied";
}

std::string_view ToString(VibrationPattern pattern) {
  switch (pattern) {
    case VibrationPattern::Pop:
      return "pop";
    case VibrationPattern::Peek:
      return "peek";
    case VibrationPattern::Nope:
      return "nope";
    case VibrationPattern::Default:
      break;
  }
  return "default";
}

}  // namespace platform
