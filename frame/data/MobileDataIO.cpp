/*
 * Reads and writes named text records through FileManager: one class works in the data directory,
 * the other looks only in an asset folder. Both readers answer with an empty string when they find
 * no file, so a caller cannot tell a missing record from an empty one.
 */
#include "frame/data/MobileDataIO.h"

#include <cstdlib>
#include <filesystem>

#include "engine/Json.h"
#include "engine/Log.h"
#include "frame/data/FileManager.h"

namespace common {

std::string MobileDataIO::DataDirectory() {
  return FileManager::GetSecureDataPath() + "/" + kDataFolder;
}

std::string MobileDataIO::Read(const std::string& fileName, const std::string& extension) {
  std::string dir = DataDirectory();
  if (!FileManager::FileExists(dir, fileName + extension)) return "";
  std::string text = FileManager::ReadFile(dir, fileName + extension);
  // An empty file skips the parse and returns empty without a warning.
  if (!text.empty() && !engine::json::Parse(text)) {
    engine::Log::Warning("ignored unreadable " + fileName + extension);
    return "";
  }
  return text;
}

void MobileDataIO::Write(const std::string& fileName, const std::string& data,
                         const std::string& extension) {
  FileManager::WriteFile(data, DataDirectory(), fileName + extension);
}

std::string TestDataIO::Read(const std::string& fileName, const std::string& extension) {
  const char* assets = std::getenv("KESTRONA_ASSETS");
  std::string dir = std::string(assets && *assets ? assets : "assets") + "/Master";
  // A text asset is found by its name without extension.
  for (const char* ext : {"", ".json", ".txt"}) {
    std::error_code ec;
    // The bare name is tried first, then name.json, then name.txt; the error_code overload makes a
    // failed check count as not found instead of throwing.
    if (std::filesystem::is_regular_file(dir + "/" + fileName + ext, ec))
      return FileManager::ReadFile(dir + "/" + fileName + ext);
  }
  return "";
}

}  // namespace common
