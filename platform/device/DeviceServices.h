/*
 * Owns the settings and the replaceable services of one player instance, which is found through
 * the engine's world. The getters create what is still empty, and the setters swap in another
 * implementation, ideally before the first use.
 */
#pragma once
#include <memory>

#include "platform/device/Browser.h"
#include "platform/device/DeviceSettings.h"
#include "platform/device/Gallery.h"
#include "platform/device/ShareSheet.h"
#include "platform/device/Vibration.h"
#include "platform/device/WebView.h"

namespace engine {
class World;
}

namespace platform {

// The device services of one player instance. Each starts as the desktop implementation and can
// be replaced (tests install the fakes).
class DeviceServices {
 public:
  static DeviceServices& Of(engine::World& world);
  static DeviceServices& Current();

  DeviceSettings& Settings() { return _settings; }

  ShareSheet& GetShareSheet();
  Gallery& GetGallery();
  WebViewFactory& GetWebViews();
  Browser& GetBrowser();
  Vibration& GetVibration();

  // Replacing a service releases this object's hold on the old one, so a reference taken earlier
  // from the getter may dangle.
  void SetShareSheet(std::shared_ptr<ShareSheet> s) { _share = std::move(s); }
  void SetGallery(std::shared_ptr<Gallery> g) { _gallery = std::move(g); }
  void SetWebViews(std::shared_ptr<WebViewFactory> f) { _webViews = std::move(f); }
  void SetBrowser(std::shared_ptr<Browser> b) { _browser = std::move(b); }
  void SetVibration(std::shared_ptr<Vibration> v) { _vibration = std::move(v); }

 private:
  // Declared before the services, so it is built before them and destroyed after them.
  DeviceSettings _settings;
  std::shared_ptr<ShareSheet> _share;
  std::shared_ptr<Gallery> _gallery;
  std::shared_ptr<WebViewFactory> _webViews;
  std::shared_ptr<Browser> _browser;
  std::shared_ptr<Vibration> _vibration;
};

}  // namespace platform
