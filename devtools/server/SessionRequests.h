#pragma once
#include <cstddef>

#include "devtools/server/RequestScope.h"

namespace devserver {

// Everything below one session's path: the session itself, its users, the general command
// channel, the matching API and the game families of the registered rules.
class SessionRequests {
 public:
  SessionRequests(RequestScope& scope, Session& session) : _scope(scope), _session(session) {}

  // `first` is the index of the first segment after the session id.
  ApiReply Route(std::size_t first);

 private:
  ApiReply SessionItself();
  ApiReply SessionUsers();
  ApiReply RemoveSessionUser(std::string_view entryId);
  ApiReply GameFamily(const GameRules& rules, std::size_t first);
  bool IsMember() const;

  RequestScope& _scope;
  Session& _session;
};

}  // namespace devserver
