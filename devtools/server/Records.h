#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "devtools/server/ServerState.h"

namespace devserver {

// The wire records of users, groups, rooms and sessions, with the host's JSON keys.
class Records {
 public:
  Records(const ServerState& state, std::string baseUrl)
      : _state(&state), _baseUrl(std::move(baseUrl)) {}

  // An address below the server, e.g. ImageUrl("rewards/medal.png").
  std::string ImageUrl(std::string_view path) const { return _baseUrl + "/" + std::string(path); }
  nlohmann::json UserJson(const User& user) const;
  nlohmann::json UserJson(int userId) const;
  nlohmann::json SessionUserJson(const SessionUser& entry) const;
  // Live entries only: a member who left is not listed.
  nlohmann::json SessionJson(const Session& session) const;
  nlohmann::json RoomJson(const Room& room, std::vector<nlohmann::json> sessions) const;
  nlohmann::json GroupJson(const ChatGroup& group) const;
  // The session-update object: the owner and the other members with their connection state.
  nlohmann::json SessionUpdate(const Session& session) const;

  static std::shared_ptr<const std::string> ChannelFrame(std::string_view channel,
                                                         const nlohmann::json* message);
  std::shared_ptr<const std::string> SessionUpdateFrame(const Session& session) const;

  static constexpr const char* kSessionUpdateType = "systemSessionUpdate";
  // The server's own frames are typed "system" + a capitalised word: a client command on such a
  // channel would reach the games as if the server had sent it.
  static bool IsSystemChannel(std::string_view channel);

 private:
  const ServerState* _state;
  std::string _baseUrl;
};

}  // namespace devserver
