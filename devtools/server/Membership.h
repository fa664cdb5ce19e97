#pragma once
#include <vector>

#include "devtools/server/RequestScope.h"

namespace devserver {

// Joining and leaving sessions, with the game rules' hooks and the session updates they cause.
class Membership {
 public:
  Membership(ServerState& state, const Records& records, const RulesList& rules,
             std::vector<Push>& pushes)
      : _state(state), _records(records), _rules(rules), _pushes(pushes) {}

  // After a user joined or changed role: rules are told, members get a session update.
  void Joined(Session& session, int userId);
  // Marks the user's entry deleted; a session without live members closes.
  void Leave(Session& session, int userId);
  // Closes the session for everyone.
  void Close(Session& session);
  // Leaves every room and session: the user starts from nothing.
  void Reset(int userId);
  // A user's first socket opened or last one closed: their sessions hear of it.
  void ConnectionChanged(int userId);
  void PushSessionUpdate(const Session& session);

 private:
  ServerState& _state;
  const Records& _records;
  const RulesList& _rules;
  std::vector<Push>& _pushes;
};

}  // namespace devserver
