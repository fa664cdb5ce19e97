#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "devtools/server/GameServer.h"
#include "engine/Clock.h"
#include "engine/Driver.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "platform/bridge/FakeHost.h"

class KestronaDummyStateMain;

// The local game server on a loopback port, with its settings file (the dummy players' tokens)
// written where the harness reads it.
struct HarnessServer {
  std::unique_ptr<devserver::GameServer> server;
  std::string settingsFile;
  std::vector<devserver::PlayerCredentials> players;

  // False when the server cannot listen or write its file.
  bool Start();
  ~HarnessServer();
  // The requests of one player, in arrival order, as "METHOD /path".
  std::vector<std::string> RequestsOf(const devserver::PlayerCredentials& player) const;
};

// One player booted as the desktop player boots it, on the stand-alone road: the harness scene
// with the developer tools, against `server`, as dummy player `index` (from 0). A manual clock
// stepped by a driver; every log line kept.
struct HarnessPlayer {
  engine::ManualClock clock;
  engine::World world{clock, "harness-player"};
  engine::Driver driver{clock};
  std::shared_ptr<platform::FakeHost> host = std::make_shared<platform::FakeHost>();
  std::vector<std::pair<engine::LogLevel, std::string>> log;
  engine::Connection logConnection;

  // `env` is laid over the stand-alone environment (server, player, room) before booting.
  HarnessPlayer(const HarnessServer& server, int index, const nlohmann::json& env = {});
  ~HarnessPlayer();

  bool RunUntil(const std::function<bool()>& pred, int maxFrames = 3000);
  void Step(int frames = 1) { driver.Step(frames); }
  bool Logged(std::string_view text) const;
  // The harness's state while its scene is loaded, else null.
  KestronaDummyStateMain* Harness();
  std::string ActiveSceneName();
};
