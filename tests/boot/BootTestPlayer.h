#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Clock.h"
#include "engine/Driver.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "platform/bridge/FakeHost.h"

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

// One player for start-up tests: a world on a manual clock stepped by its driver, whose bridge
// talks to a fake host, with every log line kept. Real sockets: each frame lets loopback I/O run
// briefly.
struct BootTestPlayer {
  engine::ManualClock clock;
  engine::World world{clock, "player"};
  engine::Driver driver{clock};
  std::shared_ptr<platform::FakeHost> host = std::make_shared<platform::FakeHost>();
  std::vector<std::pair<engine::LogLevel, std::string>> log;
  engine::Connection logConnection;

  // With `assetsRoot` empty the package is the real assets folder.
  explicit BootTestPlayer(const std::string& assetsRoot = {});
  ~BootTestPlayer();

  // Registers the scenes and boots the world on `firstScene`.
  void Install(std::string_view firstScene = "EntryScene");
  void Step(int frames = 1);
  // Frames until pred holds (checked before each, with the world current); false after
  // maxFrames.
  bool RunUntil(const std::function<bool()>& pred, int maxFrames = 2000);

  bool Logged(std::string_view text) const;
  bool LoggedContaining(std::string_view part) const;
  // The names of the requests the host received, in order; "sendLog" as "sendLog:<action>"
  // for "content_view" events.
  std::vector<std::string> RequestNames() const;
  std::string ActiveSceneName();
};
