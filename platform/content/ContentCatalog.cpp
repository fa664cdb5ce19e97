/*
 * Reads a JSON catalog of assets, labels and keys and answers lookups on it. Parse builds the
 * three in that order, because labels name assets and keys name labels or assets; one bad entry or
 * unknown name rejects the whole catalog. The lookups depend on that check and return pointers
 * into the catalog's own entries. Refresh works on the text instead, rewriting the sizes and
 * hashes from the files in a folder.
 */
#include "platform/content/ContentCatalog.h"

#include <fstream>
#include <set>
#include <sstream>

#include "engine/Json.h"
#include "platform/content/AtomicFile.h"
#include "platform/content/ContentHash.h"

namespace platform {

namespace {

// The match is exact, and an unknown name makes Parse reject the entry. The names must stay in
// step with ContentAssetTypeName.
std::optional<ContentAssetType> TypeFromName(std::string_view name) {
  if (name == "template") return ContentAssetType::Template;
  if (name == "picture") return ContentAssetType::Picture;
  if (name == "sound") return ContentAssetType::Sound;
  if (name == "font") return ContentAssetType::Font;
  if (name == "data") return ContentAssetType::Data;
  return std::nullopt;
}

// Gives the default asset name: "ui/icon.large.png" becomes "icon.large", as only the last
// extension goes. A leading dot does not start an extension, so ".hidden" stays whole.
std::string StemOf(std::string_view file) {
  size_t slash = file.find_last_of('/');
  std::string_view base = slash == std::string_view::npos ? file : file.substr(slash + 1);
  size_t dot = base.find_last_of('.');
  return std::string(dot == std::string_view::npos || dot == 0 ? base : base.substr(0, dot));
}

bool Fail(std::string* error, std::string text) {
  if (error) *error = std::move(text);
  return false;
}

// On failure out may already hold the strings before the bad element, so callers must drop it.
bool ReadNameList(const nlohmann::json& value, std::vector<std::string>& out) {
  if (!value.is_array()) return false;
  for (const auto& v : value) {
    if (!v.is_string()) return false;
    out.push_back(v.get<std::string>());
  }
  return true;
}

}  // namespace

const char* ContentAssetTypeName(ContentAssetType type) {
  switch (type) {
    case ContentAssetType::Template:
      return "template";
    case ContentAssetType::Picture:
      return "picture";
    case ContentAssetType::Sound:
      return "sound";
    case ContentAssetType::Font:
      return "font";
    case ContentAssetType::Data:
      return "data";
  }
  // Reached for a value outside the enumerators, for example one made by a cast.
  return "data";
}

// Refresh and ContentCache join these paths to a folder, so any form that could lead out of it is
// refused: absolute paths, backslashes and ".." parts. An embedded NUL is refused too, since it
// would cut the path short in C file calls.
bool ContentCatalog::IsSafeRelativePath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
      path.find('\0') != std::string_view::npos)
    return false;
  size_t start = 0;
  // The bound includes path.size() so that a trailing slash is caught: for "a/" the second round
  // starts at 2, finds an empty part and fails. For "a" the next start is 2, past the size of 1,
  // and the loop ends.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

std::optional<ContentCatalog> ContentCatalog::Parse(std::string_view text, std::string* error) {
  auto root = engine::json::Parse(text);
  if (!root || !root->is_object()) {
    Fail(error, "catalog is not a JSON object");
    return std::nullopt;
  }
  ContentCatalog catalog;
  const nlohmann::json* assets = engine::json::GetMember(*root, "assets");
  if (!assets || !assets->is_object()) {
    Fail(error, "catalog has no \"assets\" object");
    return std::nullopt;
  }
  for (const auto& [address, value] : assets->items()) {
    ContentEntry e;
    e.address = address;
    auto type = TypeFromName(engine::json::GetString(value, "type"));
    e.file = engine::json::GetString(value, "file");
    // The default of -1 makes an entry without a size fail the test below, while a size of 0 is
    // valid.
    e.size = engine::json::GetInt(value, "size", -1);
    e.hash = engine::json::GetString(value, "hash");
    if (!type || !IsSafeRelativePath(e.file) || e.size < 0 ||
        (!e.hash.empty() && !IsContentHash(e.hash))) {
      Fail(error, "bad catalog entry " + address);
      return std::nullopt;
    }
    e.type = *type;
    // Without a name of its own, the asset takes its file's stem.
    e.name = engine::json::GetString(value, "name", StemOf(e.file));
    catalog._assets.emplace(address, std::move(e));
  }
  // Labels and keys are optional; a catalog without them parses and leaves those tables empty.
  if (const nlohmann::json* labels = engine::json::GetMember(*root, "labels")) {
    if (!labels->is_object()) {
      Fail(error, "catalog \"labels\" is not an object");
      return std::nullopt;
    }
    for (const auto& [label, value] : labels->items()) {
      std::vector<std::string> list;
      if (!ReadNameList(value, list)) {
        Fail(error, "bad label " + label);
        return std::nullopt;
      }
      // Resolving each address now is what lets LabelAssets add FindAsset results without a null
      // test.
      for (const auto& address : list)
        if (!catalog.FindAsset(address)) {
          Fail(error, "label " + label + " names unknown asset " + address);
          return std::nullopt;
        }
      catalog._labels.emplace(label, std::move(list));
    }
  }
  if (const nlohmann::json* keys = engine::json::GetMember(*root, "keys")) {
    if (!keys->is_object()) {
      Fail(error, "catalog \"keys\" is not an object");
      return std::nullopt;
    }
    for (const auto& [key, value] : keys->items()) {
      std::vector<std::string> list;
      if (!ReadNameList(value, list)) {
        Fail(error, "bad key " + key);
        return std::nullopt;
      }
      for (const auto& dep : list)
        if (!catalog.HasLabel(dep) && !catalog.FindAsset(dep)) {
          Fail(error, "key " + key + " names unknown dependency " + dep);
          return std::nullopt;
        }
      catalog._keys.emplace(key, std::move(list));
    }
  }
  return catalog;
}

std::optional<ContentCatalog> ContentCatalog::Load(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Fail(error, "cannot read catalog " + path);
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), error);
}

std::optional<std::string> ContentCatalog::Refresh(std::string_view text,
                                                   const std::string& contentDir,
                                                   std::string* error) {
  // Validating first means the file paths below have been checked and "assets" is known to be an
  // object. It also means that each entry must already carry a size of 0 or more, even though the
  // value is about to be replaced.
  if (!Parse(text, error)) return std::nullopt;
  // Ordered, so that the written catalog keeps its layout.
  auto root = nlohmann::ordered_json::parse(text, nullptr, false);
  if (root.is_discarded()) {
    Fail(error, "catalog is not a JSON object");
    return std::nullopt;
  }
  for (auto& [address, value] : root["assets"].items()) {
    std::string file = value.value("file", std::string());
    auto bytes = AtomicFile::Read(contentDir + "/" + file, error);
    // One unreadable file ends the refresh, with the reason already set by Read; no partly updated
    // catalog is returned.
    if (!bytes) return std::nullopt;
    // In an ordered object, assigning to an existing member keeps its place; a hash that was
    // absent is added at the end of the entry.
    value["size"] = bytes->size();
    value["hash"] = ContentHash(*bytes);
  }
  return root.dump(2) + "\n";
}

// The entry belongs to the catalog, so the pointer must not be used after the catalog is gone.
const ContentEntry* ContentCatalog::FindAsset(std::string_view address) const {
  auto it = _assets.find(address);
  return it == _assets.end() ? nullptr : &it->second;
}

bool ContentCatalog::HasLabel(std::string_view label) const { return _labels.count(label) > 0; }

bool ContentCatalog::HasKey(std::string_view key) const { return _keys.count(key) > 0; }

// Keeps the order and any repeats of the label's list. An unknown label gives nullopt, while a
// label with no assets gives an empty vector.
std::optional<std::vector<const ContentEntry*>> ContentCatalog::LabelAssets(
    std::string_view label) const {
  auto it = _labels.find(label);
  if (it == _labels.end()) return std::nullopt;
  std::vector<const ContentEntry*> out;
  for (const auto& address : it->second) out.push_back(FindAsset(address));
  return out;
}

// Flattens a key into the assets it needs, in first-seen order. Duplicates are judged by file, not
// address: if a label brings a.png and b.png and a further asset also uses a.png, the result has
// two entries and the first address for a.png wins.
std::optional<std::vector<const ContentEntry*>> ContentCatalog::KeyDependencies(
    std::string_view key) const {
  auto it = _keys.find(key);
  if (it == _keys.end()) return std::nullopt;
  std::vector<const ContentEntry*> out;
  // The views point at file strings held by the catalog's entries, which stay put for the whole
  // call.
  std::set<std::string_view> seen;
  auto add = [&](const ContentEntry* e) {
    if (seen.insert(e->file).second) out.push_back(e);
  };
  for (const auto& dep : it->second) {
    // A label takes precedence over an asset of the same name, and an empty label still counts as
    // found, so the asset is not tried.
    if (auto assets = LabelAssets(dep)) {
      for (const ContentEntry* e : *assets) add(e);
    } else if (const ContentEntry* e = FindAsset(dep)) {
      add(e);
    }
  }
  return out;
}

}  // namespace platform
