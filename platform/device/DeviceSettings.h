#pragma once
#include <string>

namespace platform {

// Where the device services keep their files. Defaults follow the XDG base directories:
// files in $XDG_DATA_HOME/kestrona, the temporary cache in $XDG_CACHE_HOME/kestrona, shared
// pictures in the files directory's "Share" folder and the gallery in $XDG_PICTURES_DIR or
// ~/Pictures. Tests point them at their own folders.
class DeviceSettings {
 public:
  DeviceSettings();

  const std::string& FilesDirectory() const { return _files; }
  void SetFilesDirectory(std::string dir) { _files = std::move(dir); }
  const std::string& TemporaryCacheDirectory() const { return _cache; }
  void SetTemporaryCacheDirectory(std::string dir) { _cache = std::move(dir); }
  const std::string& ShareDirectory() const { return _share; }
  void SetShareDirectory(std::string dir) { _share = std::move(dir); }
  const std::string& PicturesDirectory() const { return _pictures; }
  void SetPicturesDirectory(std::string dir) { _pictures = std::move(dir); }
  // Points every folder below one root (tests).
  void UseRoot(const std::string& root);

  static std::string DefaultFilesDirectory();
  static std::string DefaultTemporaryCacheDirectory();
  static std::string DefaultPicturesDirectory();

 private:
  std::string _files, _cache, _share, _pictures;
};

}  // namespace platform
