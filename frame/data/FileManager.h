#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace common {

// Plain file operations on the device. Whole-file writes go to a temporary file that is renamed
// over the target, so a crash never leaves a truncated file.
class FileManager {
 public:
  // The canonical path of the player's private files directory (the device settings' folder).
  static std::string GetSecureDataPath();
  static bool FileExists(const std::string& dir, const std::string& fileName);
  static std::string ReadFile(const std::string& dir, const std::string& fileName);
  // The whole file; the empty text (logged) when it cannot be read.
  static std::string ReadFile(const std::string& path);
  static bool WriteFile(const std::string& text, const std::string& dir,
                        const std::string& fileName);
  // Errors are logged as "WriteFileError " and the old file, if any, stays as it was.
  static bool WriteFile(const std::string& text, const std::string& path);
  static bool WriteCSV(const std::string& text, const std::string& dir,
                       const std::string& fileName);
  // The text in a binary writer's string form: a 7-bit encoded length, then the UTF-8 bytes.
  static bool WriteBin(const std::string& text, const std::string& path);
  static bool WriteBin(const std::vector<uint8_t>& bytes, const std::string& path);
  static std::vector<uint8_t> LoadBin(const std::string& path);
  static void SafeCreateDirectory(const std::string& path);
  // Removes the folder with everything in it; nothing when it does not exist.
  static void Delete(const std::string& dir);
};

}  // namespace common
