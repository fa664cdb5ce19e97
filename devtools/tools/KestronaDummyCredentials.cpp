#include "devtools/tools/KestronaDummyCredentials.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/Json.h"
#include "engine/World.h"

namespace {
struct CredentialSettings {
  std::string path;
};
}  // namespace

std::string KestronaDummyCredentials::SettingsFile() {
  if (auto* world = engine::World::CurrentOrNull()) {
    const auto& path = world->Service<CredentialSettings>().path;
    if (!path.empty()) return path;
  }
  if (const char* env = std::getenv("KESTRONA_DEVSERVER_SETTINGS"); env && *env) return env;
  return DefaultSettingsFile();
}

void KestronaDummyCredentials::SetSettingsFile(std::string path) {
  engine::World::Current().Service<CredentialSettings>().path = std::move(path);
}

std::string KestronaDummyCredentials::DefaultSettingsFile() {
  std::string base;
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
    base = data;
  else if (const char* home = std::getenv("HOME"); home && *home)
    base = std::string(home) + "/.local/share";
  else
    base = ".";
  return base + "/kestrona-games/devserver-settings.json";
}

std::vector<KestronaUnityEnvDummyPlayerData> KestronaDummyCredentials::ReadPlayers(
    const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::stringstream text;
  text << in.rdbuf();
  auto value = engine::json::Parse(text.str());
  if (!value || !value->is_object()) return {};
  std::vector<KestronaUnityEnvDummyPlayerData> players;
  JsonRecord::Read(*value, "dummy_players", players);
  return players;
}

bool KestronaDummyCredentials::Complete(KestronaUnityEnvDummyPlayerData& player) {
  for (const auto& issued : ReadPlayers(SettingsFile())) {
    if (issued.id != player.id || issued.token.empty()) continue;
    player.token = issued.token;
    player.device_id = issued.device_id;
    return true;
  }
  return false;
}
