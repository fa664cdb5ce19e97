#pragma once
// A plain synchronous Beast client for tests and benchmarks of the local game server: HTTP
// requests with the server's credentials, raw bytes, and push sockets that read frames.
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/verb.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "devtools/server/ServerSettings.h"

namespace devserver::testing {

using Headers = std::vector<std::pair<std::string, std::string>>;

struct HttpResult {
  unsigned status = 0;  // 0: no response (reset, closed or timed out)
  std::string body;
  nlohmann::json json;  // the body parsed; discarded when it is not JSON
  std::map<std::string, std::string> headers;
  std::string error;  // the transport error when status is 0

  // The first text of an "errors" reply, or empty.
  std::string FirstError() const;
};

class DevServerTestClient {
 public:
  explicit DevServerTestClient(uint16_t port,
                               std::chrono::milliseconds timeout = std::chrono::seconds(10));
  DevServerTestClient(uint16_t port, const PlayerCredentials& player);
  ~DevServerTestClient();

  // The credentials sent as "Authorization: Bearer" and "X-Device-Id" from now on.
  void SignIn(const PlayerCredentials& player);
  void SignIn(std::string token, std::string deviceId);
  // Reuses one connection for every request (as the player does) instead of one per request.
  void SetKeepAlive(bool keepAlive) { _keepAlive = keepAlive; }

  HttpResult Request(boost::beast::http::verb method, const std::string& target,
                     const std::string& body = {}, const Headers& extra = {},
                     bool withCredentials = true);
  HttpResult Get(const std::string& target) {
    return Request(boost::beast::http::verb::get, target);
  }
  HttpResult Post(const std::string& target, const nlohmann::json& body);
  HttpResult Patch(const std::string& target, const std::string& body = {});
  HttpResult Delete(const std::string& target);
  // Sends bytes as they are and reads one response, if any comes.
  HttpResult SendRaw(const std::string& bytes);

 private:
  HttpResult Exchange(const std::string& bytes, bool keepAlive, bool head);
  bool EnsureConnected(std::string& error);

  boost::asio::io_context _io;
  uint16_t _port;
  std::chrono::milliseconds _timeout;
  std::string _token;
  std::string _deviceId;
  bool _keepAlive = false;
  std::unique_ptr<boost::beast::tcp_stream> _stream;
  boost::beast::flat_buffer _buffer;
};

// One push socket of one user.
class DevServerTestSocket {
 public:
  explicit DevServerTestSocket(std::chrono::milliseconds timeout = std::chrono::seconds(10));
  ~DevServerTestSocket();

  // Opens "/websocket" with the upgrade headers; false with the HTTP status of the refusal
  // (0 when there was no answer) in `status`.
  bool Connect(uint16_t port, const PlayerCredentials& player,
               const std::string& libraryId = kDefaultAppLibraryId, unsigned* status = nullptr);
  // The next frame's text; none on time-out or when the socket closed.
  std::optional<std::string> ReadFrame();
  // The next channel frame, skipping system frames (session updates).
  std::optional<nlohmann::json> ReadChannelFrame();
  // The next frame of the given system type, skipping channel frames and other types.
  std::optional<nlohmann::json> ReadSystemFrame(const std::string& type = "systemSessionUpdate");
  // True when the server closes the socket (any frames before the close are skipped).
  bool WaitClosed();
  bool LastCloseWasClean() const { return _cleanClose; }
  // Sends a ping; the pong is counted while frames are read.
  bool Ping();
  int PongsSeen() const { return _pongs; }
  void Close();
  // A TCP reset, with no close frame.
  void Reset();

 private:
  boost::asio::io_context _io;
  std::chrono::milliseconds _timeout;
  std::unique_ptr<boost::beast::websocket::stream<boost::beast::tcp_stream>> _ws;
  boost::beast::flat_buffer _buffer;
  bool _open = false;
  bool _cleanClose = false;
  bool _timedOut = false;
  int _pongs = 0;
};

}  // namespace devserver::testing
