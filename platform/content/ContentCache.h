#pragma once
#include <string>
#include <string_view>

#include "platform/content/ContentCatalog.h"

namespace platform {

// Downloaded content files on the device, under one folder, at their catalog paths. A file
// counts as present only with its catalog size and hash, so a partial, stale or damaged copy is
// fetched again.
class ContentCache {
 public:
  explicit ContentCache(std::string dir) : _dir(std::move(dir)) {}
  const std::string& Dir() const { return _dir; }
  std::string PathOf(const ContentEntry& entry) const { return _dir + "/" + entry.file; }
  bool Has(const ContentEntry& entry) const;
  // Checks the size and hash against the catalog, then writes the file atomically.
  bool Store(const ContentEntry& entry, std::string_view bytes, std::string* error = nullptr) const;

 private:
  std::string _dir;
};

}  // namespace platform
