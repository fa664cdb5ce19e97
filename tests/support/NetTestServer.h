#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/HttpRequest.h"

namespace boost::asio {
class io_context;
}

namespace nettest {

// Runs the io_context in short real-time slices until pred holds; false after `limitSeconds`
// (a failing test, not a timing assumption).
bool RunIoUntil(boost::asio::io_context& io, const std::function<bool()>& pred,
                double limitSeconds = 20);

// Header value by name (case-insensitive), empty when absent.
std::string HeaderValue(const platform::HttpHeaders& headers, const std::string& name);
// Positions of the named headers in `headers`, -1 for an absent one.
std::vector<int> HeaderPositions(const platform::HttpHeaders& headers,
                                 const std::vector<std::string>& names);

// A small HTTP and WebSocket server on 127.0.0.1 for transport tests, on its own thread.
// Plain or TLS (a self-signed certificate for 127.0.0.1 and localhost, made per server).
class NetTestServer {
 public:
  struct Request {
    std::string method;
    std::string target;
    platform::HttpHeaders headers;  // as they arrived, in order
    std::string body;
    int connection = 0;  // 1 for the first accepted connection
  };
  struct Reply {
    enum class Action { Respond, Reset, Hang };
    Action action = Action::Respond;
    int status = 200;
    std::string body;
    platform::HttpHeaders headers;
    bool close = false;          // "Connection: close" and close after the reply
    bool closeSilently = false;  // keep-alive in the reply, but close right after it
  };
  using Handler = std::function<Reply(const Request&)>;

  explicit NetTestServer(bool tls = false);
  ~NetTestServer();
  NetTestServer(const NetTestServer&) = delete;
  NetTestServer& operator=(const NetTestServer&) = delete;

  uint16_t Port() const { return _port; }
  std::string BaseUrl() const;                               // http(s)://127.0.0.1:port
  std::string WsUrl(const std::string& path = "/ws") const;  // ws(s)://127.0.0.1:port/ws
  const std::string& CertificatePem() const { return _certPem; }

  // Answers every HTTP request (the default answers 200 with "{}").
  void SetHandler(Handler handler);
  std::vector<Request> Requests() const;
  int Connections() const { return _connections; }

  // WebSocket side: every upgrade on any path is accepted.
  int SocketsOpened() const { return _socketsOpened; }
  int OpenSockets() const;
  std::vector<platform::HttpHeaders> UpgradeHeaders() const;
  std::vector<std::string> ReceivedFrames() const;
  int PingsReceived() const { return _pings; }
  void Push(const std::string& text);
  void CloseSockets(int code = 1000, const std::string& reason = "bye");
  void DropSockets();  // abrupt: the TCP connection is reset

  struct Impl;

 private:
  std::shared_ptr<Impl> _impl;
  std::thread _thread;
  uint16_t _port = 0;
  std::string _certPem;

 public:
  // Shared with the connection sessions (server thread).
  mutable std::mutex mutex;
  Handler handler;
  std::vector<Request> requests;
  std::vector<platform::HttpHeaders> upgrades;
  std::vector<std::string> frames;
  std::atomic<int> _connections{0};
  std::atomic<int> _socketsOpened{0};
  std::atomic<int> _pings{0};
};

}  // namespace nettest
