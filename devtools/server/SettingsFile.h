#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace devserver {

struct PlayerCredentials;

// The file through which the server hands its dummy players to the stand-alone harness:
// {"server_url", "websocket_url", "content_url", "dummy_players": [{"id", "name", "token",
// "device_id"}]}, plus any extra members given (the room server's address and ticket key). It
// holds tokens, so only its owner may read it.
class SettingsFile {
 public:
  static bool Write(const std::string& path, const std::string& serverUrl,
                    const std::string& websocketUrl, const std::string& contentUrl,
                    const std::vector<PlayerCredentials>& players,
                    const nlohmann::json& extraMembers = nullptr);
  // The players of an earlier file, so that a restarted server keeps their tokens; empty when
  // the file is missing or unreadable.
  static std::vector<PlayerCredentials> ReadPlayers(const std::string& path);
};

}  // namespace devserver
