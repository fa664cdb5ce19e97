#pragma once
#include <atomic>
#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "devtools/server/Api.h"
#include "devtools/server/FaultInjector.h"
#include "devtools/server/ServerSettings.h"
#include "devtools/server/ServerState.h"

namespace devserver {

class PushSocket;
class PushWriters;
class HttpConnection;

// One request as it came in, for tests that check what a client sent. The bearer token is
// never kept: "Authorization" reads kRedacted and userId names whose token it was.
struct RecordedRequest {
  std::string method;
  std::string target;
  std::vector<std::pair<std::string, std::string>> headers;  // in the order sent
  std::string body;
  int userId = 0;  // the user whose token the request carried; 0 for none or an unknown one

  static constexpr const char* kRedacted = "[redacted]";
};

// Everything the server's thread works on: the state and API, the open sockets and connections.
// Only the server's thread touches it; the push sockets run on the writers' threads and post
// what the core must hear to this one.
class ServerCore {
 public:
  ServerCore(boost::asio::io_context& io, PushWriters& writers, ServerSettings& settings,
             ServerState& state, RulesList& rules, FaultInjector& faults);

  boost::asio::io_context& Io() { return _io; }
  PushWriters& Writers() { return _writers; }
  const ServerSettings& Settings() const { return _settings; }
  ServerState& State() { return _state; }
  Api& GetApi() { return _api; }
  FaultInjector& Faults() { return _faults; }
  std::size_t ContentBytesPerSecond() const { return _contentBytesPerSecond.load(); }
  void SetContentBytesPerSecond(std::size_t value) { _contentBytesPerSecond = value; }

  // Runs the API and sends the pushes it caused.
  ApiReply Handle(const ApiRequest& request);
  // The same, with the target already split by the connection.
  ApiReply Handle(ApiRequest&& request, TargetParts target);
  void Deliver(const std::vector<Push>& pushes);

  // A socket takes pushes from its upgrade on, but its user counts as connected only once the
  // upgrade has succeeded (SocketOpened), so a refused upgrade changes no one's presence.
  void SocketUpgrading(const std::shared_ptr<PushSocket>& socket);
  // What the sockets tell the core, on its thread. `socket` only names the socket: it may be
  // gone by then.
  void SocketOpened(int userId);
  void SocketClosed(const PushSocket* socket, int userId, bool wasOpen);
  // Sockets of the user, those still in their handshake included.
  int OpenSockets(int userId) const;
  void CloseSocketsOf(int userId, bool abrupt);

  // A socket fell behind its readers (behind) or caught up again. While any socket is behind,
  // requests that push wait (WhenCaughtUp) instead of filling its queue further.
  void SocketBehind(bool behind);
  bool PushesBehind() const { return _behind > 0; }
  // Runs once no socket is behind, in the order asked; at once if none is.
  void WhenCaughtUp(std::function<void()> then);

  void Track(const std::shared_ptr<HttpConnection>& connection);
  // HTTP connections still open (push sockets apart).
  int OpenConnections() const;
  // Keeps the request for tests, when they asked for it (ServerSettings::recordRequests).
  void Record(RecordedRequest request);
  bool Recording() const { return _settings.recordRequests; }
  const std::deque<RecordedRequest>& Recorded() const { return _recorded; }
  void ClearRecorded();

  // Ticks the rules every tickInterval until Shutdown.
  void StartTicking();
  // One tick now, with its pushes sent.
  void Tick();

  // Closes every connection and socket; the io_context then runs out of work.
  void Shutdown();
  bool ShuttingDown() const { return _shuttingDown; }

 private:
  boost::asio::io_context& _io;
  PushWriters& _writers;
  ServerSettings& _settings;
  ServerState& _state;
  FaultInjector& _faults;
  Api _api;
  std::atomic<std::size_t> _contentBytesPerSecond;
  std::map<int, std::vector<std::shared_ptr<PushSocket>>> _sockets;
  std::vector<std::weak_ptr<HttpConnection>> _connections;
  int _behind = 0;
  std::deque<std::function<void()>> _waitingForCatchUp;
  std::deque<RecordedRequest> _recorded;
  std::deque<std::size_t> _recordedSizes;  // one per kept request
  std::size_t _recordedBytes = 0;
  // Gone at Shutdown: the io_context is destroyed before the core, and a timer must not
  // outlive its io_context.
  std::optional<boost::asio::steady_timer> _tickTimer;
  bool _shuttingDown = false;
};

}  // namespace devserver
