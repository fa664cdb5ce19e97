/*
 * Works out the default folders from environment variables and can move them all under one root.
 * The application folder is appended to the data and cache directories but not to the pictures
 * directory.
 */
#include "platform/device/DeviceSettings.h"

#include <cstdlib>

namespace platform {

namespace {
constexpr const char* kAppFolder = "kestrona";

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

// An XDG base directory: the variable when it holds an absolute path, else $HOME + fallback.
std::string XdgDir(const char* variable, const char* homeRelative) {
  std::string v = Env(variable);
  if (!v.empty() && v.front() == '/') return v;
  std::string home = Env("HOME");
  // With no usable variable and no HOME, the path is relative to the working directory, for
  // example "./.cache".
  if (home.empty()) return std::string(".") + "/" + homeRelative;
  return home + "/" + homeRelative;
}
}  // namespace

// _files is declared first and so is initialised first, which lets _share be built from it.
// Changing the files directory later does not move _share.
DeviceSettings::DeviceSettings()
    : _files(DefaultFilesDirectory()),
      _cache(DefaultTemporaryCacheDirectory()),
      _share(_files + "/Share"),
      _pictures(DefaultPicturesDirectory()) {}

void DeviceSettings::UseRoot(const std::string& root) {
  _files = root + "/files";
  _cache = root + "/cache";
  _share = root + "/share";
  _pictures = root + "/pictures";
}

std::string DeviceSettings::DefaultFilesDirectory() {
  return XdgDir("XDG_DATA_HOME", ".local/share") + "/" + kAppFolder;
}

std::string DeviceSettings::DefaultTemporaryCacheDirectory() {
  return XdgDir("XDG_CACHE_HOME", ".cache") + "/" + kAppFolder;
}

std::string DeviceSettings::DefaultPicturesDirectory() {
  return XdgDir("XDG_PICTURES_DIR", "Pictures");
}

}  // namespace platform
