#pragma once
#include <boost/beast/http/verb.hpp>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "devtools/server/ApiTypes.h"
#include "devtools/server/ServerState.h"

namespace devserver {

class GameRules;
class Records;

// A request below "<session>/<family>".
struct GameRequest {
  boost::beast::http::verb method = boost::beast::http::verb::get;
  std::vector<std::string> path;  // segments after the family name
  std::map<std::string, std::string> query;
  const nlohmann::json* body = nullptr;  // null when the request carried no body
  std::string rawQuery;                  // the target after "?", undecoded (bare values)
  std::string requestKey;                // "Idempotency-Key", empty when not sent
};

struct GameReply {
  unsigned status = 200;
  nlohmann::json body;

  static GameReply Error(unsigned status, std::string_view message);
};

// What a game's rules may see and do while they handle one request or event of a session.
class GameContext {
 public:
  GameContext(ServerState& state, const Records& records, Session& session, const GameRules& rules,
              int userId, std::vector<Push>& pushes)
      : _state(state),
        _records(records),
        _session(session),
        _rules(rules),
        _userId(userId),
        _pushes(pushes) {}

  // The user who made the request, or who joined or left.
  int UserId() const { return _userId; }
  bool IsOwner() const;
  bool IsObserver() const;
  const Session& GetSession() const { return _session; }
  ServerState& State() { return _state; }
  // The wire records, for rules that send user or session records.
  const Records& Wire() const { return _records; }
  // Live players (observers apart) and all live members, in session order.
  std::vector<int> PlayerIds() const { return _session.MemberIds(true); }
  std::vector<int> MemberIds() const { return _session.MemberIds(false); }

  bool HasRecord() const;
  // The game's record in this session, made by its rules' NewRecord on first use.
  nlohmann::json& Record();

  // Pushes on a channel to every live member, observers included.
  void Push(std::string_view channel, const nlohmann::json& message);
  void PushToOthers(std::string_view channel, const nlohmann::json& message);
  void PushTo(const std::vector<int>& userIds, std::string_view channel,
              const nlohmann::json& message);

 private:
  ServerState& _state;
  const Records& _records;
  Session& _session;
  const GameRules& _rules;
  int _userId;
  std::vector<::devserver::Push>& _pushes;
};

// The server side of one server-driven mini-game: its REST family below the session path, its
// record and what it pushes to whom. Called on the server's thread only.
class GameRules {
 public:
  virtual ~GameRules() = default;
  // The path segment and record name, e.g. "buzzer_quiz".
  virtual std::string Family() const = 0;
  // The record of a session that has none yet; by default the players and no one ready.
  virtual nlohmann::json NewRecord(GameContext& context) const;
  virtual GameReply Handle(GameContext& context, const GameRequest& request) const = 0;
  // A member joined the session (or changed between player and observer).
  virtual void OnUserJoined(GameContext& context) const {}
  // A member left the session or was reset.
  virtual void OnUserLeft(GameContext& context) const {}
};

}  // namespace devserver
