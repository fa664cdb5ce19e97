#pragma once
#include <vector>

#include "platform/device/Gallery.h"

namespace platform {

// A gallery for tests: records what it was asked to save and answers with a set permission.
class FakeGallery final : public Gallery {
 public:
  struct Saved {
    std::vector<uint8_t> png;
    std::string album, fileName;
  };
  GalleryPermission SaveImage(const std::vector<uint8_t>& png, const std::string& album,
                              const std::string& fileName) override {
    _saved.push_back(Saved{png, album, fileName});
    return _permission;
  }
  void SetPermission(GalleryPermission p) { _permission = p; }
  const std::vector<Saved>& SavedImages() const { return _saved; }

 private:
  GalleryPermission _permission = GalleryPermission::Granted;
  std::vector<Saved> _saved;
};

}  // namespace platform
