#pragma once
#include "platform/device/DeviceSettings.h"
#include "platform/device/ShareSheet.h"

namespace platform {

// Desktop share sheet: copies the picture into the share folder, writes the text beside it
// (same name, ".txt") and reports Shared at once; a picture that cannot be copied reports
// NotShared.
class DesktopShareSheet final : public ShareSheet {
 public:
  explicit DesktopShareSheet(const DeviceSettings& settings) : _settings(settings) {}
  void Share(const ShareRequest& request,
             std::function<void(const ShareResult&)> onResult) override;
  std::string LastSavedPath() const override { return _lastSavedPath; }

 private:
  const DeviceSettings& _settings;
  std::string _lastSavedPath;
};

}  // namespace platform
