/*
 * Writes the image bytes to a file in an album folder, creating the folder when needed, and logs
 * how it went.
 */
#include "platform/device/DesktopGallery.h"

#include <filesystem>
#include <fstream>

#include "engine/Log.h"

namespace platform {

namespace fs = std::filesystem;

GalleryPermission DesktopGallery::SaveImage(const std::vector<uint8_t>& png,
                                            const std::string& album, const std::string& fileName) {
  // Album and file names come from our own code; keep them to one path component anyway.
  fs::path folder = fs::path(_settings.PicturesDirectory()) / fs::path(album).filename();
  // Only the last component is kept: "a/b.png" becomes "b.png".
  fs::path target = folder / fs::path(fileName).filename();
  std::error_code ec;
  fs::create_directories(folder, ec);
  // An existing file of that name is replaced.
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  if (!ec && out) {
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  }
  if (ec || !out)
    engine::Log::Warning("gallery: could not save " + target.string());
  else
    engine::Log::Info("gallery: saved " + target.string());
  // The result speaks of permission, not success: a failed save also returns Granted and shows
  // only in the log.
  return GalleryPermission::Granted;
}

}  // namespace platform
