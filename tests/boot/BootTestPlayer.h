#pragma once
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "support/DrivenPlayer.h"

// A package folder for one test: every entry of the real assets linked in, with "Env" and
// "Dummy" copied so that a test can change or remove their files.
class TempAssets {
 public:
  TempAssets();
  ~TempAssets();
  TempAssets(const TempAssets&) = delete;
  TempAssets& operator=(const TempAssets&) = delete;
  const std::string& Root() const { return _root; }
  // Writes <relative>.json below the root.
  void Write(const std::string& relative, const nlohmann::json& value) const;
  void Remove(const std::string& relative) const;
  // Reads the environment file, changes it and writes it back.
  void EditEnv(const std::function<void(nlohmann::json&)>& edit) const;

 private:
  std::string _root;
};

// One player for start-up tests, on the real assets or a package folder of its own.
struct BootTestPlayer : DrivenPlayer {
  // With `assetsRoot` empty the package is the real assets folder.
  explicit BootTestPlayer(const std::string& assetsRoot = {});

  // Registers the scenes and boots the world on `firstScene`.
  void Install(std::string_view firstScene = "EntryScene");
  // The names of the requests the host received, in order; "sendLog" as "sendLog:<action>"
  // for "content_view" events.
  std::vector<std::string> RequestNames() const;
};
