#pragma once
#include <memory>
#include <string>

#include "platform/content/IContentService.h"

// Where the current player's content comes from. Until a content URL is set it is the package
// folder (the "content" folder of the packaged assets), which holds everything already.
class ContentSource {
 public:
  static std::shared_ptr<platform::IContentService> Service();
  // Downloads from `contentUrl` into the files directory's cache; empty: the package folder.
  static void UseContentUrl(const std::string& contentUrl);
  static std::string PackageDir();
  static std::string CacheDir();
};
