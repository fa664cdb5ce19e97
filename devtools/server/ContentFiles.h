#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

// Maps request paths below "/content/" onto files of the content folder, never outside it.
class ContentFiles {
 public:
  // A regular file inside `folder` named by the segments; none for anything else, including
  // "..", hidden names and links that lead out of the folder.
  static std::optional<std::filesystem::path> Resolve(const std::string& folder,
                                                      const std::vector<std::string>& segments);
  static std::string MimeType(const std::filesystem::path& file);
};

// A small PNG icon: a disc in a colour picked from the seed, on a transparent square.
std::string MakeIconPng(unsigned seed, int size = 64);

}  // namespace devserver
