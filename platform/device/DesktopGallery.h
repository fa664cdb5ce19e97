#pragma once
#include "platform/device/DeviceSettings.h"
#include "platform/device/Gallery.h"

namespace platform {

// Desktop gallery: the album is a folder below the pictures folder.
class DesktopGallery final : public Gallery {
 public:
  explicit DesktopGallery(const DeviceSettings& settings) : _settings(settings) {}
  GalleryPermission SaveImage(const std::vector<uint8_t>& png, const std::string& album,
                              const std::string& fileName) override;

 private:
  const DeviceSettings& _settings;
};

}  // namespace platform
