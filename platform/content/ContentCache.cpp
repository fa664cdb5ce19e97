/*
 * Compares content files with their catalog entries, both before using a cached copy and before
 * writing a new one. An entry without a hash can be stored on its size alone, but Has does not
 * count it as present.
 */
#include "platform/content/ContentCache.h"

#include <filesystem>
#include <system_error>

#include "platform/content/AtomicFile.h"
#include "platform/content/ContentHash.h"

namespace platform {

bool ContentCache::Has(const ContentEntry& entry) const {
  std::error_code ec;
  auto size = std::filesystem::file_size(PathOf(entry), ec);
  // The size test comes first because it spares reading and hashing a file that cannot match. ec
  // is tested before size, which is meaningless after an error.
  if (ec || static_cast<int64_t>(size) != entry.size || entry.hash.empty()) return false;
  auto bytes = AtomicFile::Read(PathOf(entry));
  return bytes && ContentHash(*bytes) == entry.hash;
}

bool ContentCache::Store(const ContentEntry& entry, std::string_view bytes,
                         std::string* error) const {
  if (static_cast<int64_t>(bytes.size()) != entry.size) {
    if (error)
      *error = entry.file + ": got " + std::to_string(bytes.size()) + " bytes, catalog says " +
               std::to_string(entry.size);
    return false;
  }
  if (!entry.hash.empty() && ContentHash(bytes) != entry.hash) {
    if (error) *error = entry.file + ": the bytes do not match the catalog's hash";
    return false;
  }
  return AtomicFile::Write(PathOf(entry), bytes, error);
}

}  // namespace platform
