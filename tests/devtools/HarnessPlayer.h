#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "devtools/server/GameServer.h"
#include "support/DrivenPlayer.h"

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
struct HarnessPlayer : DrivenPlayer {
  // `env` is laid over the stand-alone environment (server, player, room) before booting.
  HarnessPlayer(const HarnessServer& server, int index, const nlohmann::json& env = {});

  // The harness's state while its scene is loaded, else null.
  KestronaDummyStateMain* Harness();
};
