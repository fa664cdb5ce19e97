/*
 * Resolves a font asset name to an opened face in three cached steps: name to source, file name to
 * path, and path plus family to Font. Get drives the chain and falls back to the default font when
 * a step fails. The faces are owned by _open, whose entries are not removed here, so the raw
 * pointers handed out outlive changes to the search path or the registrations.
 */
#include "engine/text/FontRegistry.h"

#include <SDL2/SDL_ttf.h>

#include <cstdlib>
#include <filesystem>

#include "engine/Log.h"
#include "engine/render/SdlRuntime.h"

namespace engine::text {

namespace fs = std::filesystem;

namespace {
constexpr int kMaxFacesPerFile = 32;
constexpr int kProbeSize = 16;
}  // namespace

FontRegistry& FontRegistry::Instance() {
  static FontRegistry registry;
  return registry;
}

FontRegistry::FontRegistry() : _searchPaths(DefaultSearchPaths()) {
  Register("NotoSansJP-Regular SDF", {"NotoSansCJK-Regular.ttc", "Noto Sans CJK JP"});
  Register("GenJyuuGothic-Medium SDF", {"NotoSansCJK-Medium.ttc", "Noto Sans CJK JP"});
  Register("OdibeeSans-Regular SDF", {"BebasNeue-Regular.otf", "Bebas Neue"});
}

std::vector<std::string> FontRegistry::DefaultSearchPaths() {
  // With the variable set to "a::b" the result is a, b and the system folder: the empty part
  // between the colons is skipped.
  std::vector<std::string> out;
  if (const char* env = std::getenv(kFontPathVariable)) {
    std::string_view rest(env);
    while (!rest.empty()) {
      size_t colon = rest.find(':');
      std::string_view part = rest.substr(0, colon);
      if (!part.empty()) out.emplace_back(part);
      if (colon == std::string_view::npos) break;
      rest.remove_prefix(colon + 1);
    }
  }
  out.emplace_back(kSystemFontFolder);
  return out;
}

void FontRegistry::SetSearchPaths(std::vector<std::string> folders) {
  _searchPaths = std::move(folders);
  // Cached names may point to a fallback chosen under the old folders, so both lookups are
  // forgotten; a face found again at the same path is reused from _open.
  _found.clear();
  _byName.clear();
}

void FontRegistry::Register(const std::string& assetName, FontSource source) {
  _sources[assetName] = std::move(source);
  _byName.clear();
}

bool FontRegistry::IsRegistered(std::string_view assetName) const {
  return _sources.find(assetName) != _sources.end();
}

std::optional<std::string> FontRegistry::FindFile(const std::string& fileName) {
  if (fileName.empty()) return std::nullopt;
  std::error_code ec;
  if (fs::path(fileName).is_absolute()) {
    if (fs::is_regular_file(fileName, ec)) return fileName;
    return std::nullopt;
  }
  auto it = _found.find(fileName);
  if (it != _found.end()) return it->second;
  std::optional<std::string> result;
  for (const std::string& folder : _searchPaths) {
    if (fs::is_regular_file(fs::path(folder) / fileName, ec)) {
      result = (fs::path(folder) / fileName).string();
      break;
    }
    // The file is not directly in this folder, so its subfolders are walked; a folder that cannot
    // be opened sets ec and the loop is skipped.
    fs::recursive_directory_iterator walk(folder, fs::directory_options::skip_permission_denied,
                                          ec),
        end;
    for (; !ec && walk != end; walk.increment(ec)) {
      if (walk->path().filename() == fileName && walk->is_regular_file(ec)) {
        result = walk->path().string();
        break;
      }
    }
    if (result) break;
  }
  // Misses are stored too, so a missing file costs one walk of the folders until SetSearchPaths
  // clears the map.
  _found[fileName] = result;
  return result;
}

Font* FontRegistry::Open(const FontSource& source) {
  auto path = FindFile(source.file);
  if (!path) return nullptr;
  std::string key = *path + "#" + source.family;
  auto it = _open.find(key);
  if (it != _open.end()) return it->second.get();
  if (!_ttfReady && !(_ttfReady = render::SdlRuntime::EnsureTtf())) return nullptr;
  for (int index = 0; index < kMaxFacesPerFile; ++index) {
    TTF_Font* f = TTF_OpenFontIndex(path->c_str(), kProbeSize, index);
    if (!f) break;
    const char* family = TTF_FontFaceFamilyName(f);
    if (source.family.empty() || (family && source.family == family)) {
      auto font = std::make_unique<Font>(f, *path, index, family ? family : "");
      Font* raw = font.get();
      _open.emplace(key, std::move(font));
      return raw;
    }
    TTF_CloseFont(f);
  }
  Log::Warning("Fonts: no face \"" + source.family + "\" in " + *path);
  return nullptr;
}

Font* FontRegistry::Get(std::string_view assetName) {
  auto cached = _byName.find(assetName);
  if (cached != _byName.end()) return cached->second;
  Font* font = nullptr;
  auto src = _sources.find(assetName);
  if (src != _sources.end()) font = Open(src->second);
  // Default calls Get again with kDefaultFont, which cannot take this branch, so the recursion
  // ends after one step.
  if (!font && assetName != kDefaultFont) {
    font = Default();
  } else if (!font) {
    Log::Error(std::string("Fonts: the default font ") + kDefaultFont + " cannot be opened");
  }
  // A null result is stored as well, so the error above is logged once until Register or
  // SetSearchPaths empties _byName.
  _byName.emplace(std::string(assetName), font);
  return font;
}

Font* FontRegistry::Default() { return Get(kDefaultFont); }

}  // namespace engine::text
