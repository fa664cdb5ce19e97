/*
 * Sets up the two ends of a harness test: a game server on a free port with a settings file, and a
 * player booted against it. The server must have started first, because the player's constructor
 * reads its base URL and the path of its settings file.
 */
#include "HarnessPlayer.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>

#include "boot/Player.h"
#include "devtools/tools/DevTools.h"
#include "devtools/tools/KestronaDummyCredentials.h"
#include "devtools/tools/KestronaDummyStateMain.h"
#include "frame/bridge/EnvProvider.h"

namespace fs = std::filesystem;

bool HarnessServer::Start() {
  devserver::ServerSettings settings;
  settings.recordRequests = true;
  if (const char* assets = std::getenv("KESTRONA_ASSETS"))
    settings.contentFolder = std::string(assets) + "/content";
  server = std::make_unique<devserver::GameServer>(settings);
  // Port 0 lets the system choose a free port; a result of 0 means the server is not listening.
  if (server->Start(0) == 0) return false;
  static std::atomic<int> counter{0};
  const char* out = std::getenv("KESTRONA_TEST_OUTPUT");
  // A variable that is set but empty counts as unset. Process id and counter keep the file names
  // apart, both between test processes and between servers in one process.
  fs::path folder = out && *out ? fs::path(out) : fs::temp_directory_path();
  settingsFile = (folder / ("harness-settings-" + std::to_string(::getpid()) + "-" +
                            std::to_string(counter++) + ".json"))
                     .string();
  players = server->Players();
  return server->WriteSettingsFile(settingsFile);
}

HarnessServer::~HarnessServer() {
  if (server) server->Stop();
  std::error_code ec;
  // The error code overload does not throw, which a destructor must not do.
  if (!settingsFile.empty()) fs::remove(settingsFile, ec);
}

std::vector<std::string> HarnessServer::RequestsOf(
    const devserver::PlayerCredentials& player) const {
  std::vector<std::string> out;
  // Cuts the query off. Without a '?' find returns npos, and substr then keeps the whole target.
  for (const auto& r : server->RecordedRequests())
    if (r.userId == player.id)
      out.push_back(r.method + " " + r.target.substr(0, r.target.find('?')));
  return out;
}

HarnessPlayer::HarnessPlayer(const HarnessServer& server, int index, const nlohmann::json& env)
    : DrivenPlayer("harness-player", 3000) {
  engine::World::Scope scope(world);
  KestronaDummyCredentials::SetSettingsFile(server.settingsFile);
  nlohmann::json overlay = {
      {"isStandAlone", true},
      {"isKestronaDummy", false},
      {"defaultAppID", 16},
      {"autoJoinRoom", "Kestrona Party"},
      {"standAloneURLIndex", 0},
      {"standAloneURLs", {{{"name", "test"}, {"url", server.server->BaseUrl()}}}},
      {"dummyPlayerIndex", index}};
  // Keys in `env` replace those above and a null value removes one. The default is null, not an
  // object, and merging that would replace the whole overlay.
  if (env.is_object()) overlay.merge_patch(env);
  EnvProvider::SetKestronaUnityEnvOverlay(overlay);
  devtools::RegisterTools();
  // Comes last, since the boot needs the settings file, the environment and the tools in place.
  boot::InstallPlayer(world);
}

KestronaDummyStateMain* HarnessPlayer::Harness() {
  engine::World::Scope scope(world);
  return world.FindObjectOfType<KestronaDummyStateMain>();
}
