#pragma once
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "devtools/server/RequestScope.h"

namespace devserver {

// The general command channel ("general_game") and the matching API ("matching_game").
class GeneralGameRequests {
 public:
  GeneralGameRequests(RequestScope& scope, Session& session) : _scope(scope), _session(session) {}

  // `path` starts with "general_game" or "matching_game".
  ApiReply Route(std::span<const std::string> path);

  static constexpr std::size_t kMaxChannelLength = 256;

 private:
  ApiReply Info();
  ApiReply Command();
  ApiReply Preparation();
  ApiReply Play();
  ApiReply Result();
  void Record(MatchingRecord entry);
  // The refusal of the session's game rules, if they refuse the command.
  std::optional<ApiReply> AskRules(const GameCommand& command);
  void Keep(CommandRecord record, std::size_t bytes);

  RequestScope& _scope;
  Session& _session;
};

}  // namespace devserver
