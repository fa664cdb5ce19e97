#pragma once
#include <memory>
#include <string>
#include <vector>

#include "devtools/server/ApiTypes.h"
#include "devtools/server/Records.h"
#include "devtools/server/RequestScope.h"
#include "devtools/server/ServerSettings.h"
#include "devtools/server/ServerState.h"

namespace devserver {

// The game server's REST API over the in-memory state. No sockets: it maps one request to one
// reply and the pushes it causes, so tests and the fuzz target can drive it directly.
class Api {
 public:
  Api(ServerState& state, const ServerSettings& settings, const RulesList& rules);

  // The server's own address, e.g. "http://127.0.0.1:8080"; it names the socket URL too.
  void SetBaseUrl(std::string baseUrl);
  const std::string& BaseUrl() const { return _baseUrl; }
  const std::string& WebSocketUrl() const { return _websocketUrl; }
  const Records& Wire() const { return _records; }

  ApiReply Handle(const ApiRequest& request);
  // The same for a request whose target the caller has split already (SplitTarget).
  ApiReply Handle(ApiRequest&& request, TargetParts target);
  // Checks "Authorization" and "X-Device-Id"; null with the refusal in `refusal` otherwise.
  User* Authenticate(std::string_view authorization, std::string_view deviceId, ApiReply& refusal);
  // Session updates after a user's connection state changed.
  std::vector<Push> ConnectionChanged(int userId);
  // Lets the rules see the server's clock: ticks and due deadlines, with what they push.
  std::vector<Push> Tick();

  static constexpr const char* kWebSocketPath = "/websocket";

 private:
  ApiReply Route(RequestScope& scope);

  ServerState& _state;
  const ServerSettings& _settings;
  const RulesList& _rules;
  std::string _baseUrl;
  std::string _websocketUrl;
  Records _records;
};

// The token of an "Authorization: Bearer <token>" value (the scheme in any case).
std::optional<std::string_view> BearerToken(std::string_view authorization);

// Splits a target into decoded path segments and query pairs; false for a malformed target.
bool SplitTarget(std::string_view target, std::vector<std::string>& segments,
                 std::map<std::string, std::string>& query);
bool SplitTarget(std::string_view target, TargetParts& parts);

}  // namespace devserver
