#pragma once
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "devtools/server/ApiTypes.h"
#include "devtools/server/GameRules.h"
#include "devtools/server/Records.h"
#include "devtools/server/ServerSettings.h"
#include "devtools/server/ServerState.h"

namespace devserver {

using RulesList = std::vector<std::shared_ptr<const GameRules>>;

// One authenticated request on its way through the handlers.
struct RequestScope {
  ServerState& state;
  const Records& records;
  const RulesList& rules;
  const ServerSettings& settings;
  const std::string& websocketUrl;
  User& user;
  boost::beast::http::verb method;
  std::vector<std::string> segments;
  std::map<std::string, std::string> query;
  std::optional<nlohmann::json> body;  // a JSON object, or none when the request had no body
  std::vector<Push> pushes;
  std::string rawQuery;    // the target after "?", undecoded
  std::string requestKey;  // empty when the request had none
  std::string acceptLanguage;
};

// Parses a decimal id segment; leading zeros, signs and overflow are refused.
std::optional<int> ParseId(std::string_view text);
ApiReply MethodNotAllowed(std::string_view allowed);
ApiReply Ok(nlohmann::json body);

}  // namespace devserver
