/*
 * Turns asynchronous Beast operations into blocking calls with a time limit. Each object owns an
 * io_context that runs only inside Await, on the caller's thread, so its connection makes no
 * progress between calls. HTTP calls, composed or raw, meet in Exchange, which connects if needed,
 * writes, reads one response and decides whether the connection lives on. A push socket must be
 * connected first; its reading methods all go through ReadFrame, and after a failed read they
 * return nothing until the next Connect. Transport failures come back as values: a status of 0,
 * false or no frame.
 */
#include "DevServerTestClient.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <functional>
#include <sstream>

namespace devserver::testing {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = boost::beast::http;
namespace websocket = boost::beast::websocket;
using tcp = net::ip::tcp;

namespace {

// Runs one asynchronous operation to completion or time-out; on time-out `cancel` ends it.
template <class Start>
beast::error_code Await(net::io_context& io, std::chrono::milliseconds timeout, Start&& start,
                        const std::function<void()>& cancel) {
  // Empty means that the handler has not run, which differs from a finished operation with no
  // error.
  std::optional<beast::error_code> result;
  // The handler ignores further arguments, so one form serves connects, writes, reads and
  // handshakes.
  start([&result](beast::error_code ec, auto&&...) { result = ec; });
  // An io_context that ran out of work stays stopped, and without this the next run would return
  // at once.
  io.restart();
  io.run_for(timeout);
  if (!result) {
    // The pending handler still refers to `result` on this stack. Cancelling and running again
    // lets it finish before the function returns; the caller gets timed_out, not the error caused
    // by the cancelling.
    cancel();
    io.restart();
    io.run();
    return net::error::timed_out;
  }
  return *result;
}

std::string Lower(std::string s) {
  // The cast matters for bytes above 127: std::tolower is undefined for negative values other than
  // EOF.
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

std::string HttpResult::FirstError() const {
  if (!json.is_object()) return {};
  auto it = json.find("errors");
  if (it == json.end() || !it->is_array() || it->empty() || !(*it)[0].is_string()) return {};
  return (*it)[0].get<std::string>();
}

DevServerTestClient::DevServerTestClient(uint16_t port, std::chrono::milliseconds timeout)
    : _port(port), _timeout(timeout) {}

DevServerTestClient::DevServerTestClient(uint16_t port, const PlayerCredentials& player)
    : DevServerTestClient(port) {
  SignIn(player);
}

DevServerTestClient::~DevServerTestClient() {
  if (_stream) {
    // Passing an error code keeps a failed close from throwing out of the destructor.
    beast::error_code ec;
    _stream->socket().close(ec);
  }
}

void DevServerTestClient::SignIn(const PlayerCredentials& player) {
  SignIn(player.token, player.deviceId);
}

void DevServerTestClient::SignIn(std::string token, std::string deviceId) {
  _token = std::move(token);
  _deviceId = std::move(deviceId);
}

HttpResult DevServerTestClient::Request(http::verb method, const std::string& target,
                                        const std::string& body, const Headers& extra,
                                        bool withCredentials) {
  http::request<http::string_body> req(method, target, 11);
  req.set(http::field::host, "127.0.0.1:" + std::to_string(_port));
  if (withCredentials) {
    req.set(http::field::authorization, "Bearer " + _token);
    req.set("X-Device-Id", _deviceId);
  }
  // Set after the credentials, so an extra header of the same name replaces them; an "X-Device-Id"
  // given here wins over the signed-in one.
  for (const auto& [name, value] : extra) req.set(name, value);
  if (!body.empty()) {
    // JSON is only the default: a content type among the extra headers is kept.
    if (req[http::field::content_type].empty())
      req.set(http::field::content_type, "application/json");
    req.body() = body;
  }
  req.keep_alive(_keepAlive);
  // Derives the content length from the body, so it has to follow the body's assignment.
  req.prepare_payload();
  std::ostringstream text;
  text << req;
  return Exchange(text.str(), _keepAlive, method == http::verb::head);
}

HttpResult DevServerTestClient::Post(const std::string& target, const nlohmann::json& body) {
  // A null value sends no body at all, where dump() would send the text "null".
  return Request(http::verb::post, target, body.is_null() ? std::string() : body.dump());
}

HttpResult DevServerTestClient::Patch(const std::string& target, const std::string& body) {
  return Request(http::verb::patch, target, body);
}

HttpResult DevServerTestClient::Delete(const std::string& target) {
  return Request(http::verb::delete_, target);
}

HttpResult DevServerTestClient::SendRaw(const std::string& bytes) {
  // Without keep-alive, the bytes go out on a fresh connection, which is closed after the reply.
  return Exchange(bytes, false, false);
}

bool DevServerTestClient::EnsureConnected(std::string& error) {
  // An open socket only means that this side has not closed it. If the server has gone, the
  // following write or read reports it.
  if (_stream && _stream->socket().is_open()) return true;
  _stream = std::make_unique<beast::tcp_stream>(_io);
  // Bytes left from an earlier connection would otherwise be parsed as the start of the next
  // response.
  _buffer.clear();
  tcp::endpoint endpoint(net::ip::make_address("127.0.0.1"), _port);
  auto ec = Await(
      _io, _timeout, [&](auto handler) { _stream->async_connect(endpoint, handler); },
      [&] { _stream->socket().close(); });
  if (ec) {
    error = ec.message();
    _stream.reset();
    return false;
  }
  beast::error_code ignored;
  _stream->socket().set_option(tcp::no_delay(true), ignored);
  return true;
}

HttpResult DevServerTestClient::Exchange(const std::string& bytes, bool keepAlive, bool head) {
  HttpResult result;
  // A one-off request does not use a connection kept by earlier calls; it drops that one and opens
  // its own.
  if (!keepAlive && _stream) _stream.reset();
  if (!EnsureConnected(result.error)) return result;
  auto cancel = [&] {
    beast::error_code ec;
    _stream->socket().close(ec);
  };
  auto ec = Await(
      _io, _timeout,
      [&](auto handler) { net::async_write(_stream->socket(), net::buffer(bytes), handler); },
      cancel);
  http::response_parser<http::string_body> parser;
  // Replaces the parser's smaller default limit, so that large replies can be read, up to 64 MiB.
  parser.body_limit(64 * 1024 * 1024);
  parser.skip(head);  // a reply to HEAD has a length but no body
  // The read is tried only after a complete write, so the error reported is that of the step that
  // failed first.
  if (!ec) {
    ec = Await(
        _io, _timeout, [&](auto handler) { http::async_read(*_stream, _buffer, parser, handler); },
        cancel);
  }
  if (ec) {
    result.error = ec.message();
    // A connection that failed midway cannot be matched to a later reply, so the next request
    // opens a new one.
    _stream.reset();
    return result;
  }
  auto res = parser.release();
  result.status = res.result_int();
  result.body = res.body();
  for (const auto& field : res) {
    // Names are lowered so that callers can look them up in one spelling. When a field is
    // repeated, its last value stays.
    result.headers[Lower(std::string(field.name_string()))] = std::string(field.value());
  }
  result.json = nlohmann::json::parse(result.body, nullptr, false);
  // The server may end the connection although keep-alive was asked for, so its reply has a say as
  // well.
  if (!keepAlive || !res.keep_alive()) {
    beast::error_code ignored;
    _stream->socket().close(ignored);
    _stream.reset();
  }
  return result;
}

DevServerTestSocket::DevServerTestSocket(std::chrono::milliseconds timeout) : _timeout(timeout) {}

DevServerTestSocket::~DevServerTestSocket() { Close(); }

bool DevServerTestSocket::Connect(uint16_t port, const PlayerCredentials& player,
                                  const std::string& libraryId, unsigned* status) {
  if (status) *status = 0;
  _ws = std::make_unique<websocket::stream<beast::tcp_stream>>(_io);
  _buffer.clear();
  auto cancel = [&] {
    beast::error_code ec;
    beast::get_lowest_layer(*_ws).socket().close(ec);
  };
  tcp::endpoint endpoint(net::ip::make_address("127.0.0.1"), port);
  auto ec = Await(
      _io, _timeout,
      [&](auto handler) { beast::get_lowest_layer(*_ws).async_connect(endpoint, handler); },
      cancel);
  if (ec) return false;
  // Must be set before the handshake, whose upgrade request it completes. It refers to this call's
  // arguments, which are still alive because Await finishes the handshake before returning.
  _ws->set_option(websocket::stream_base::decorator([&](websocket::request_type& req) {
    req.set(http::field::authorization, "Bearer " + player.token);
    req.set("X-Device-Id", player.deviceId);
    if (!libraryId.empty()) req.set("X-App-Library-Id", libraryId);
  }));
  websocket::response_type response;
  ec = Await(
      _io, _timeout,
      [&](auto handler) {
        _ws->async_handshake(response, "127.0.0.1:" + std::to_string(port), "/websocket", handler);
      },
      cancel);
  // Copied before the error is examined, because a refused upgrade is an error too and its status
  // explains the refusal.
  if (status) *status = response.result_int();
  if (ec) return false;
  _ws->text(true);
  _ws->control_callback([this](websocket::frame_type kind, beast::string_view) {
    if (kind == websocket::frame_type::pong) ++_pongs;
  });
  _open = true;
  return true;
}

bool DevServerTestSocket::Ping() {
  if (!_open) return false;
  auto ec = Await(
      _io, _timeout, [&](auto handler) { _ws->async_ping({}, handler); },
      [&] {
        beast::error_code e;
        beast::get_lowest_layer(*_ws).socket().close(e);
      });
  // True means only that the ping was sent, not that a pong has arrived.
  return !ec;
}

std::optional<std::string> DevServerTestSocket::ReadFrame() {
  if (!_open) return std::nullopt;
  // Reads append to the buffer, so the previous frame would otherwise stand in front of this one.
  _buffer.clear();
  auto ec = Await(
      _io, _timeout, [&](auto handler) { _ws->async_read(_buffer, handler); },
      [&] {
        beast::error_code e;
        beast::get_lowest_layer(*_ws).socket().close(e);
      });
  if (ec) {
    // This error stands for a completed close handshake; a reset or a cut connection gives a
    // different one.
    _cleanClose = ec == websocket::error::closed;
    _timedOut = ec == net::error::timed_out;
    _open = false;
    return std::nullopt;
  }
  return beast::buffers_to_string(_buffer.data());
}

std::optional<nlohmann::json> DevServerTestSocket::ReadChannelFrame() {
  // The time limit applies to each frame, so skipped frames can make the whole wait longer than
  // one time-out. Text that is not JSON parses to a discarded value and is skipped as well.
  while (auto text = ReadFrame()) {
    auto frame = nlohmann::json::parse(*text, nullptr, false);
    if (frame.is_object() && frame.contains("identifier")) return frame;
  }
  return std::nullopt;
}

std::optional<nlohmann::json> DevServerTestSocket::ReadSystemFrame(const std::string& type) {
  while (auto text = ReadFrame()) {
    auto frame = nlohmann::json::parse(*text, nullptr, false);
    if (frame.is_object() && !frame.contains("identifier") && frame.value("type", "") == type) {
      return frame;
    }
  }
  return std::nullopt;
}

bool DevServerTestSocket::WaitClosed() {
  // If an earlier read has already failed, the loop ends at once and the answer rests on that
  // read's flag.
  while (ReadFrame()) {
  }
  // A read that timed out was closed by us, not by the server.
  return !_timedOut;
}

void DevServerTestSocket::Close() {
  if (!_ws) return;
  // The close handshake runs only on an open socket, so a second Close, or the destructor after
  // Reset, goes straight to closing the TCP socket.
  if (_open) {
    Await(
        _io, _timeout,
        [&](auto handler) { _ws->async_close(websocket::close_code::normal, handler); },
        [&] {
          beast::error_code e;
          beast::get_lowest_layer(*_ws).socket().close(e);
        });
    _open = false;
  }
  beast::error_code ec;
  beast::get_lowest_layer(*_ws).socket().close(ec);
}

void DevServerTestSocket::Reset() {
  if (!_ws) return;
  _open = false;
  beast::error_code ec;
  auto& socket = beast::get_lowest_layer(*_ws).socket();
  // Lingering for zero seconds makes the close drop unsent data and send a reset, so it must be
  // set before closing.
  socket.set_option(net::socket_base::linger(true, 0), ec);
  socket.close(ec);
}

}  // namespace devserver::testing
