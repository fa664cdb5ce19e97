#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class GalleryPermission { Denied = 0, Granted = 1, ShouldAsk = 2 };
std::string_view ToString(GalleryPermission permission);

// The photo gallery: saves a picture into an album; reports the permission it ran with.
class Gallery {
 public:
  virtual ~Gallery() = default;
  virtual GalleryPermission SaveImage(const std::vector<uint8_t>& png, const std::string& album,
                                      const std::string& fileName) = 0;
};

}  // namespace platform
