#pragma once
#include <boost/beast/http/verb.hpp>
#include <chrono>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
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

// A client's command on the general command channel, before it is relayed.
struct GameCommand {
  std::string_view channel;
  const nlohmann::json* message = nullptr;  // null when the command had none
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
  // The same request seen by another game's rules of this session (a shared test path that
  // sets up that game's record).
  GameContext For(const GameRules& rules) {
    return GameContext(_state, _records, _session, rules, _userId, _pushes);
  }

  bool HasRecord() const;
  // The game's record in this session, made by its rules' NewRecord on first use.
  nlohmann::json& Record();

  // Pushes on a channel to every live member, observers included.
  void Push(std::string_view channel, const nlohmann::json& message);
  void PushToOthers(std::string_view channel, const nlohmann::json& message);
  void PushTo(const std::vector<int>& userIds, std::string_view channel,
              const nlohmann::json& message);

  // The server's clock (see ServerClock): rules read time only here, so tests can step it.
  ServerClock::TimePoint Now() const { return _state.Clock().Now(); }
  // One deadline per name in this session for these rules; setting it again moves it. When
  // the clock reaches it the rules' OnDeadline is called once, on the server's thread.
  void SetDeadline(std::string_view name, ServerClock::TimePoint at);
  void SetDeadlineAfter(std::string_view name, ServerClock::Duration after) {
    SetDeadline(name, Now() + after);
  }
  void CancelDeadline(std::string_view name);
  std::optional<ServerClock::TimePoint> DeadlineOf(std::string_view name) const;

 private:
  ServerState& _state;
  const Records& _records;
  Session& _session;
  const GameRules& _rules;
  int _userId;
  std::vector<::devserver::Push>& _pushes;
};

// The server side of one mini-game: its REST family below the session path, its record, what it
// pushes to whom, what it lets through the general command channel, and what it does when time
// passes. Called on the server's thread only; everything but Handle has a default.
//
//   class RouletteRules : public GameRules {
//     std::string Family() const override { return "roulette"; }
//     int AppId() const override { return 9; }  // its sessions' commands are asked of it
//     std::optional<GameReply> CheckCommand(GameContext& c, const GameCommand& m) const override {
//       if (m.channel == "RouletteStart" && !c.IsOwner()) return GameReply::Error(403, "...");
//       return std::nullopt;  // relayed
//     }
//   };
//   // A window only the server can close: set it when it opens, cancel it when a client closes
//   // it, and close it in OnDeadline when the time has come.
//   context.SetDeadlineAfter("answer", std::chrono::seconds(10));
//   context.CancelDeadline("answer");
//   void OnDeadline(GameContext& c, std::string_view name) const override { ... }
//
// Tests drive the clock with GameServer::SetClock and StepClock; an in-process binding gives
// ServerState::Clock() the seats' manual clock as its source and calls Api::Tick each frame.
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

  // The host's application id of the game whose sessions these rules serve (0: none); the
  // general command channel asks only the rules of the session's game.
  virtual int AppId() const { return 0; }
  // Asked before a member's command is recorded and relayed: nullopt relays it, a reply refuses
  // it (a status of 400 or more; 403 when lower) and nothing is relayed or kept. The rules may
  // update their record; a refusal undoes that. Channels the server itself uses never get here.
  virtual std::optional<GameReply> CheckCommand(GameContext& context,
                                                const GameCommand& command) const {
    return std::nullopt;
  }
  // Every tick of the server, for each open session that holds this game's record; the context's
  // user is 0 (the server itself).
  virtual void OnTick(GameContext& context) const {}
  // A deadline of this session has come; it is gone before the call.
  virtual void OnDeadline(GameContext& context, std::string_view name) const {}
};

}  // namespace devserver
