#include "platform/content/ContentCache.h"

#include <filesystem>
#include <system_error>

#include "platform/content/AtomicFile.h"

namespace platform {

bool ContentCache::Has(const ContentEntry& entry) const {
  std::error_code ec;
  auto size = std::filesystem::file_size(PathOf(entry), ec);
  return !ec && static_cast<int64_t>(size) == entry.size;
}

bool ContentCache::Store(const ContentEntry& entry, std::string_view bytes,
                         std::string* error) const {
  if (static_cast<int64_t>(bytes.size()) != entry.size) {
    if (error)
      *error = entry.file + ": got " + std::to_string(bytes.size()) + " bytes, catalog says " +
               std::to_string(entry.size);
    return false;
  }
  return AtomicFile::Write(PathOf(entry), bytes, error);
}

}  // namespace platform
