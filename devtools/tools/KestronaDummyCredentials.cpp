/*
 * Finds the local server's settings file, reads the dummy players' credentials from it and sets up
 * the room connection. Each call reads the file afresh, so changes made by the server are seen
 * without a restart.
 */
#include "devtools/tools/KestronaDummyCredentials.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "devtools/server/RoomTicket.h"
#include "engine/Json.h"
#include "engine/World.h"
#include "platform/realtime/RoomClient.h"
#include "platform/realtime/TcpRoomTransport.h"
#include "rooms/PhotonTicket.h"

namespace {
// Kept as a service of the world, so each world can have its own path; empty means none was set.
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
  // A variable that is set but empty counts as unset. With only HOME=/home/dev the base becomes
  // /home/dev/.local/share; with neither variable it is the working directory.
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
    base = data;
  else if (const char* home = std::getenv("HOME"); home && *home)
    base = std::string(home) + "/.local/share";
  else
    base = ".";
  return base + "/kestrona-games/devserver-settings.json";
}

namespace {
std::optional<nlohmann::json> ReadSettings(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  auto value = engine::json::Parse(text.str());
  // A file that is missing, does not parse or holds something other than an object ends in the
  // same empty result.
  if (!value || !value->is_object()) return std::nullopt;
  return value;
}

std::string TextMember(const nlohmann::json& object, const char* key) {
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}
}  // namespace

std::vector<KestronaUnityEnvDummyPlayerData> KestronaDummyCredentials::ReadPlayers(
    const std::string& path) {
  auto value = ReadSettings(path);
  if (!value) return {};
  std::vector<KestronaUnityEnvDummyPlayerData> players;
  JsonRecord::Read(*value, "dummy_players", players);
  return players;
}

bool KestronaDummyCredentials::Complete(KestronaUnityEnvDummyPlayerData& player) {
  for (const auto& issued : ReadPlayers(SettingsFile())) {
    // An entry without a token is passed over, so a later entry with the same id can still match.
    if (issued.id != player.id || issued.token.empty()) continue;
    player.token = issued.token;
    player.device_id = issued.device_id;
    return true;
  }
  return false;
}

bool KestronaDummyCredentials::InstallRoomService() {
  auto settings = ReadSettings(SettingsFile());
  if (!settings) return false;
  std::string key = TextMember(*settings, "room_ticket_key");
  // The signer is installed before the address is checked, so it stays in place even when this
  // method then returns false. It keeps its own copy of the key and works out the expiry anew for
  // each ticket.
  if (!key.empty())
    common::PhotonTicket::SetDevelopmentSigner(
        [key](const std::string& appId, const std::string& userId) {
          return devserver::RoomTicket::Issue(
              key, appId, userId,
              devserver::RoomTicket::UnixNow() + devserver::RoomTicket::kLifetimeSeconds);
        });
  auto address =
      platform::TcpRoomTransportFactory::ParseAddress(TextMember(*settings, "room_server"));
  if (!address) return false;
  // An address from the environment wins, so the transport is left alone; the file must still name
  // a valid room server to get this far.
  if (platform::TcpRoomTransportFactory::AddressFromEnvironment().port != 0) return true;
  engine::World& world = engine::World::Current();
  platform::RoomClient::Of(world).SetTransportFactory(
      std::make_shared<platform::TcpRoomTransportFactory>(world.Io(), *address));
  return true;
}
