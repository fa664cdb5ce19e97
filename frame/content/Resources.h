#pragma once
#include <optional>
#include <string>
#include <string_view>

// Text assets packaged with the player, addressed like the engine's resource folder:
// "Env/kestrona-unity-env" is the file Env/kestrona-unity-env(.json|.txt) below the asset root.
// The root is a setting of the current world; by default the KESTRONA_ASSETS variable, else the
// first "assets" folder found walking up from the executable.
class Resources {
 public:
  // The file's text; nullopt when there is no such asset (an empty file gives "").
  static std::optional<std::string> LoadText(std::string_view path);
  // The file an asset path names, or nullopt.
  static std::optional<std::string> Find(std::string_view path);

  static std::string Root();
  static void SetRoot(std::string root);
  static std::string DefaultRoot();
};
