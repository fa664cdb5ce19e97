#pragma once
// The local game server without sockets or a thread, for fast scenario tests: the same API,
// rules, records and fault injection as GameServer, driven on the caller's thread. A test
// binds it to its clients' fakes (see tests/support/InProcessBinding.h):
//
//   devserver::InProcessServer server;
//   auto outcome = server.Handle("GET", "/v1/...", headers, "");     // one HTTP request
//   int socket = server.OpenSocket(upgradeHeaders, onFrame, onClosed, refusal);  // the push socket
//   server.Tick();                                                    // due deadlines, each frame
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "devtools/server/Api.h"
#include "devtools/server/FaultInjector.h"
#include "devtools/server/RequestScope.h"
#include "devtools/server/ServerCore.h"
#include "devtools/server/ServerSettings.h"
#include "devtools/server/ServerState.h"

namespace devserver {

class InProcessServer {
 public:
  using Headers = std::vector<std::pair<std::string, std::string>>;

  // What became of one request.
  struct Outcome {
    // Deferred: as the loopback server holds a delayed request, it is handled only after
    // `delay`; the caller then asks Dispatch for its answer.
    enum class Kind { Answered, Reset, Held, Deferred } kind = Kind::Answered;
    unsigned status = 200;
    std::string body;
    Headers headers;
    std::chrono::milliseconds delay{0};  // a request the fault rules hold back this long
  };

  // The address its records name (the push socket's URL is derived from it). Nothing is sent
  // there; it is a loopback one, as the local server's own addresses are, because clients use
  // a plain ws push socket only on loopback.
  static constexpr const char* kBaseUrl = "http://127.0.0.1:9";

  explicit InProcessServer(ServerSettings settings = {});

  std::vector<PlayerCredentials> Players() const;
  ServerClock& Clock() { return _state.Clock(); }
  FaultInjector& Faults() { return _faults; }
  void AddGameRules(std::shared_ptr<const GameRules> rules) { _rules.push_back(std::move(rules)); }

  Outcome Handle(const std::string& method, const std::string& target, const Headers& headers,
                 const std::string& body);
  // The answer of a request, with no fault rule asked and nothing recorded (a deferred one).
  Outcome Dispatch(const std::string& method, const std::string& target, const Headers& headers,
                   const std::string& body);

  // The push socket of an upgrade request; 0, with the refusal's status, when refused.
  // onFrame gets every frame for the socket's user, onClosed the server's own close.
  int OpenSocket(const Headers& upgrade, std::function<void(const std::string&)> onFrame,
                 std::function<void()> onClosed, unsigned& refusal);
  // The client closed the socket (or it failed).
  void SocketClosed(int socketId);
  void CloseSocketsOf(int userId);
  int OpenSockets(int userId) const;

  // Due deadlines of the rules, with what they push.
  void Tick();

  std::vector<RecordedRequest> RecordedRequests() const {
    return {_recorded.begin(), _recorded.end()};
  }
  void ClearRecordedRequests() { _recorded.clear(); }
  // The session's record of a game family; null when it has none.
  nlohmann::json GameRecord(int sessionId, const std::string& family) const;
  // The general commands the session kept, oldest first.
  std::vector<CommandRecord> Commands(int sessionId) const;

 private:
  struct Socket {
    int userId = 0;
    std::function<void(const std::string&)> onFrame;
    std::function<void()> onClosed;
  };
  void Deliver(const std::vector<Push>& pushes);
  void Record(const std::string& method, const std::string& target, const Headers& headers,
              const std::string& body);

  ServerSettings _settings;
  ServerState _state;
  RulesList _rules;
  FaultInjector _faults;
  Api _api;
  std::map<int, Socket> _sockets;
  int _nextSocket = 1;
  std::deque<RecordedRequest> _recorded;
};

}  // namespace devserver
