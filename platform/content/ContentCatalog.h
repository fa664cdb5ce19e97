#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// What an asset becomes when it is loaded. Templates are code-built object trees: their file is a
// small descriptor that names the registered builder, so no downloaded file is ever run as code.
enum class ContentAssetType { Template, Picture, Sound, Font, Data };

const char* ContentAssetTypeName(ContentAssetType type);

// One downloadable asset: its address, its object name (by default the file name without its
// extension), the file relative to the content root, its size in bytes and the SHA-256 of its
// bytes (empty when the catalog gives none: such a file is never trusted from the cache).
struct ContentEntry {
  std::string address;
  std::string name;
  ContentAssetType type = ContentAssetType::Data;
  std::string file;
  int64_t size = 0;
  std::string hash;
};

// The content catalog (assets/content/catalog.json):
//   "assets": address -> {"type", "file", "size", "hash", optional "name"}
//   "labels": label -> [address, ...]           (load order)
//   "keys":   key -> [label or address, ...]    (a key's dependencies)
// Files are relative to the content root; anything that could leave it is refused.
class ContentCatalog {
 public:
  static std::optional<ContentCatalog> Parse(std::string_view text, std::string* error = nullptr);
  static std::optional<ContentCatalog> Load(const std::string& path, std::string* error = nullptr);
  // Writes every asset's size and hash from its file under `contentDir` into the catalog text,
  // keeping everything else and its order; none when the text is no catalog or a file is missing.
  static std::optional<std::string> Refresh(std::string_view text, const std::string& contentDir,
                                            std::string* error = nullptr);

  const ContentEntry* FindAsset(std::string_view address) const;
  bool HasLabel(std::string_view label) const;
  bool HasKey(std::string_view key) const;
  // The label's assets in catalog order; none for an unknown label.
  std::optional<std::vector<const ContentEntry*>> LabelAssets(std::string_view label) const;
  // The assets a key depends on, each once, in the order the key lists them.
  std::optional<std::vector<const ContentEntry*>> KeyDependencies(std::string_view key) const;

  const std::map<std::string, ContentEntry, std::less<>>& Assets() const { return _assets; }

  // A relative path without "..", absolute parts or backslashes.
  static bool IsSafeRelativePath(std::string_view path);

 private:
  std::map<std::string, ContentEntry, std::less<>> _assets;
  std::map<std::string, std::vector<std::string>, std::less<>> _labels;
  std::map<std::string, std::vector<std::string>, std::less<>> _keys;
};

}  // namespace platform
