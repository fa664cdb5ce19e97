#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Whole-file writes that never leave a truncated file behind: the bytes go to a temporary file
// beside the target, are flushed to the disk, and the temporary file is renamed over the target.
class AtomicFile {
 public:
  // Creates missing parent folders. On failure the target is left as it was and `error` says why.
  static bool Write(const std::string& path, std::string_view bytes, std::string* error = nullptr);
  // The whole file, or none when it cannot be read.
  static std::optional<std::string> Read(const std::string& path, std::string* error = nullptr);
};

}  // namespace platform
