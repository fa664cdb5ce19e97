#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/Font.h"

namespace engine::text {

// Where a font asset name's face lives: a file name looked up in the search path (or an
// absolute path) and the family of the face inside it (a font collection holds several).
struct FontSource {
  std::string file;
  std::string family;  // empty: the file's first face
};

// Maps the games' font asset names to font files on this machine. Fonts are machine-wide
// files, so there is one registry per process, shared by every world; it is used from the
// main thread only.
class FontRegistry {
 public:
  static FontRegistry& Instance();

  static constexpr const char* kDefaultFont = "NotoSansJP-Regular SDF";
  static constexpr const char* kFontPathVariable = "KESTRONA_FONT_PATH";
  static constexpr const char* kSystemFontFolder = "/usr/share/fonts";
  // The folders of KESTRONA_FONT_PATH (colon-separated), then /usr/share/fonts.
  static std::vector<std::string> DefaultSearchPaths();

  // Changing the search path forgets what was found (faces already opened stay open).
  void SetSearchPaths(std::vector<std::string> folders);
  const std::vector<std::string>& SearchPaths() const { return _searchPaths; }

  void Register(const std::string& assetName, FontSource source);
  bool IsRegistered(std::string_view assetName) const;
  // The face for an asset name; unknown names and faces that cannot be opened fall back to
  // the default font. nullptr only when not even the default font can be opened.
  Font* Get(std::string_view assetName);
  Font* Default();
  // The first file of that name in the search path, searched recursively.
  std::optional<std::string> FindFile(const std::string& fileName);

 private:
  FontRegistry();
  Font* Open(const FontSource& source);

  std::vector<std::string> _searchPaths;
  std::map<std::string, FontSource, std::less<>> _sources;
  std::map<std::string, std::optional<std::string>> _found;  // file name -> path
  std::map<std::string, std::unique_ptr<Font>> _open;        // path + family -> face
  std::map<std::string, Font*, std::less<>> _byName;         // resolved asset names
  bool _ttfReady = false;
};

}  // namespace engine::text
