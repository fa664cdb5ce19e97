/*
 * Writes the server's addresses and player credentials as one JSON file, and reads the credentials
 * back for a later start. Writing goes to a temporary file that is flushed, closed and then
 * renamed, and a failure on the way removes that file and leaves the target as it was. Reading is
 * all or nothing.
 */
#include "devtools/server/SettingsFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "devtools/server/GameServer.h"
#include "devtools/server/JsonUtil.h"

namespace devserver {

bool SettingsFile::Write(const std::string& path, const std::string& serverUrl,
                         const std::string& websocketUrl, const std::string& contentUrl,
                         const std::vector<PlayerCredentials>& players,
                         const nlohmann::json& extraMembers) {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& p : players) {
    list.push_back({{"id", p.id}, {"name", p.name}, {"token", p.token}, {"device_id", p.deviceId}});
  }
  nlohmann::json doc = {{"server_url", serverUrl},
                        {"websocket_url", websocketUrl},
                        {"content_url", contentUrl},
                        {"dummy_players", std::move(list)}};
  // An extra member with the name of a standard one replaces it; the default null adds nothing.
  if (extraMembers.is_object()) doc.update(extraMembers);
  // The replace handler puts a substitute character for invalid UTF-8, where the default would
  // throw.
  std::string text = doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

  std::error_code ec;
  auto parent = std::filesystem::path(path).parent_path();
  // The error code is not checked: if the folder is missing, the open below fails and reports it.
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  // Written beside the target and renamed over it, so a reader never sees half a file.
  std::string temp = path + ".tmp" + std::to_string(::getpid());
  // Mode 0600 is set at creation and moves with the file on rename, so the tokens are not exposed
  // in between.
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  std::size_t written = 0;
  // write may take only part of the text: of 5000 bytes it may accept 4096, and the next round
  // sends the other 904.
  while (written < text.size()) {
    ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n <= 0) {
      ::close(fd);
      std::remove(temp.c_str());
      return false;
    }
    written += static_cast<std::size_t>(n);
  }
  bool ok = ::fsync(fd) == 0;
  // close stands left of the && so that it runs even when fsync failed.
  ok = ::close(fd) == 0 && ok;
  if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

std::vector<PlayerCredentials> SettingsFile::ReadPlayers(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::stringstream text;
  text << in.rdbuf();
  auto doc = ParseBody(text.str());
  if (!doc || !doc->is_object()) return {};
  auto it = doc->find("dummy_players");
  if (it == doc->end() || !it->is_array()) return {};
  std::vector<PlayerCredentials> players;
  for (const auto& p : *it) {
    if (!p.is_object()) return {};
    PlayerCredentials c;
    c.id = IntMember(p, "id").value_or(0);
    auto str = [&](const char* key) {
      auto m = p.find(key);
      return m != p.end() && m->is_string() ? m->get<std::string>() : std::string();
    };
    c.name = str("name");
    c.token = str("token");
    c.deviceId = str("device_id");
    // One unusable player empties the whole result, since skipping it would move the later ones up
    // a place. A missing id or name is accepted, as 0 or empty.
    if (c.token.empty() || c.deviceId.empty()) return {};
    players.push_back(std::move(c));
  }
  return players;
}

}  // namespace devserver
