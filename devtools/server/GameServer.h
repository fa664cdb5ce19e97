#pragma once
#include <atomic>
#include <cstdint>
#include <future>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "devtools/server/FaultInjector.h"
#include "devtools/server/GameRules.h"
#include "devtools/server/ServerCore.h"
#include "devtools/server/ServerSettings.h"
#include "devtools/server/ServerState.h"

namespace boost::asio {
class io_context;
}

namespace devserver {

class Listener;
class PushWriters;

// The local game server. It runs its own io_context on its own thread, as the remote server it
// stands for would; every member function may be called from any thread.
class GameServer {
 public:
  explicit GameServer(ServerSettings settings = {});
  ~GameServer();
  GameServer(const GameServer&) = delete;
  GameServer& operator=(const GameServer&) = delete;

  // Listens on the settings' address; port 0 picks a free one. Returns the bound port, or 0
  // when it could not listen (LastError says why).
  uint16_t Start(uint16_t port = 0);
  void Stop();
  bool Running() const;
  std::string LastError() const;

  uint16_t Port() const;
  std::string BaseUrl() const;       // "http://127.0.0.1:N", the API host
  std::string WebSocketUrl() const;  // what "/websocket_endpoint" names
  std::string ContentUrl() const;    // BaseUrl() + "/content"

  std::vector<PlayerCredentials> Players() const;
  // A new user with fresh credentials, a member of the default chat group.
  PlayerCredentials IssueUser(std::string name);
  // Writes the players' credentials and the server's addresses as JSON (owner-only file).
  bool WriteSettingsFile(const std::string& path) const;

  // Game rules may be added at any time; a family name is served by the first rules that have it.
  void AddGameRules(std::shared_ptr<const GameRules> rules);

  FaultInjector& Faults() { return _faults; }
  void CloseSocketsOf(int userId, bool abrupt = false);
  int OpenSockets(int userId) const;
  int OpenConnections() const;
  void SetContentBytesPerSecond(std::size_t bytesPerSecond);

  // The clock the game rules read (the wall clock by default). Setting or stepping it runs a
  // tick at once, so deadlines that it reaches fire before the call returns.
  ServerClock::TimePoint Now() const;
  void SetClock(ServerClock::TimePoint time);
  void StepClock(ServerClock::Duration by);
  void UseWallClock();

  // Recorded state, read back by tests.
  std::vector<CommandRecord> Commands(int sessionId) const;
  std::vector<MatchingRecord> MatchingRecords(int sessionId) const;
  nlohmann::json GameRecord(int sessionId, const std::string& family) const;
  // Requests are kept only after a test asked for them (or set recordRequests).
  void RecordRequests(bool on = true);
  std::vector<RecordedRequest> RecordedRequests() const;
  void ClearRecordedRequests();
  // Groups, rooms, sessions and records without credentials; equal snapshots mean no change.
  nlohmann::json Snapshot() const;

  // Runs fn on the server's thread and returns its result; runs it at once when the server is
  // stopped or when called from the server's thread itself.
  template <class F>
  auto RunOnServer(F fn) const -> std::invoke_result_t<F>;

 private:
  void Seed();
  bool OnServerThread() const;
  void Post(std::function<void()> task) const;

  ServerSettings _settings;
  mutable ServerState _state;
  mutable RulesList _rules;
  FaultInjector _faults;
  mutable std::recursive_mutex _mutex;  // start, stop and direct access while stopped
  // The push threads outlive the core and its io_context: handlers left on either may hold the
  // last reference to a socket, and a socket must go before the io_context it runs on.
  std::unique_ptr<PushWriters> _writers;
  std::unique_ptr<boost::asio::io_context> _io;
  std::unique_ptr<ServerCore> _core;
  std::shared_ptr<Listener> _listener;
  std::thread _thread;
  std::future<void> _runFinished;
  std::atomic<std::thread::id> _threadId{};
  uint16_t _port = 0;
  std::string _lastError;
};

template <class F>
auto GameServer::RunOnServer(F fn) const -> std::invoke_result_t<F> {
  using R = std::invoke_result_t<F>;
  // Checked before locking: Stop holds the lock while it waits for this thread.
  if (OnServerThread()) return fn();
  {
    std::unique_lock lock(_mutex);
    if (!_io) return fn();
    auto task = std::make_shared<std::packaged_task<R()>>(std::move(fn));
    auto result = task->get_future();
    Post([task] { (*task)(); });
    lock.unlock();
    return result.get();
  }
}

}  // namespace devserver
