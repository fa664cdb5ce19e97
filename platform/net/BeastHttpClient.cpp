/*
 * Sends HTTP/1.1 requests over plain or TLS connections, running all I/O as callbacks on one
 * io_context. Send posts an Exchange, which takes a pooled connection or resolves, connects and
 * shakes hands, then writes the request, reads the response, and either delivers a result or
 * starts a new Exchange for a redirect. The pool, the TLS context and the closed flag live in a
 * shared Impl that exchanges keep alive after the client is gone. There is no locking, so the
 * client must be used from the thread that runs the io_context.
 */
#include "platform/net/BeastHttpClient.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <chrono>
#include <map>
#include <optional>
#include <vector>

#include "platform/net/TlsContext.h"
#include "platform/net/Url.h"

namespace platform {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;
using boost::system::error_code;

namespace {

// The parser refuses a response body above 64 MiB, and the request then ends with an Error
// outcome.
constexpr uint64_t kBodyLimit = 64ull * 1024 * 1024;
constexpr int kMaxRedirects = 10;
constexpr auto kIdleLifetime = std::chrono::seconds(30);

// Common base of both transports, so that the pool and the time-out code can work on the socket
// without knowing whether TLS lies above it.
struct Connection {
  virtual ~Connection() = default;
  virtual tcp::socket& Socket() = 0;
  beast::flat_buffer buffer;  // bytes read past a response stay with the connection
  std::chrono::steady_clock::time_point idleSince;
};

struct PlainConnection final : Connection {
  explicit PlainConnection(asio::io_context& io) : stream(io) {}
  tcp::socket& Socket() override { return stream.socket(); }
  beast::tcp_stream stream;
};

struct TlsConnection final : Connection {
  TlsConnection(asio::io_context& io, ssl::context& ctx) : stream(io, ctx) {}
  tcp::socket& Socket() override { return beast::get_lowest_layer(stream).socket(); }
  beast::ssl_stream<beast::tcp_stream> stream;
};

http::verb Verb(HttpMethod m) {
  switch (m) {
    case HttpMethod::Get:
      return http::verb::get;
    case HttpMethod::Head:
      return http::verb::head;
    case HttpMethod::Post:
      return http::verb::post;
    case HttpMethod::Put:
      return http::verb::put;
    case HttpMethod::Patch:
      return http::verb::patch;
    case HttpMethod::Delete:
      return http::verb::delete_;
  }
  return http::verb::get;
}

// Accepts printable ASCII without spaces or the listed separators. For example "X-Id" passes,
// while "X Id" fails because a space is 0x20, and an empty name fails too.
bool ValidHeaderName(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s) {
    auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u >= 0x7f || c == ':' || c == '(' || c == ')' || c == ',' || c == ';' ||
        c == '"' || c == '/' || c == '[' || c == ']' || c == '{' || c == '}' || c == '\\')
      return false;
  }
  return true;
}

// A value may not break out of its line.
bool ValidHeaderValue(std::string_view s) {
  for (char c : s)
    if (c == '\r' || c == '\n' || c == '\0') return false;
  return true;
}

}  // namespace

// State shared by the client and its running exchanges. Exchanges hold it by shared_ptr, but io is
// a plain reference, so the io_context must outlive them all.
struct BeastHttpClient::Impl : std::enable_shared_from_this<Impl> {
  Impl(asio::io_context& i, const TlsOptions& options) : io(i), tlsOptions(options) {}
  asio::io_context& io;
  TlsOptions tlsOptions;
  // Made at the first https request: reading the system's certificates takes tens of
  // milliseconds that a run on plain http never needs.
  std::shared_ptr<ssl::context> tls;
  ssl::context& Tls() {
    if (!tls) tls = MakeTlsContext(tlsOptions);
    return *tls;
  }
  // Keyed by origin, so a connection is reused only for the origin it was opened to. Each list
  // runs from the oldest to the most recently returned connection.
  std::map<std::string, std::vector<std::shared_ptr<Connection>>> idle;
  bool closed = false;

  // Tries the most recently returned connection first and drops those that are too old or no
  // longer quiet. The one returned has left the pool, so two exchanges cannot share it. Null means
  // that a new connection is needed.
  std::shared_ptr<Connection> TakeIdle(const std::string& origin) {
    auto it = idle.find(origin);
    if (it == idle.end()) return nullptr;
    auto now = std::chrono::steady_clock::now();
    while (!it->second.empty()) {
      auto conn = std::move(it->second.back());
      it->second.pop_back();
      if (now - conn->idleSince < kIdleLifetime && StillOpen(conn->Socket())) return conn;
    }
    return nullptr;
  }

  // An idle connection is usable only while nothing has arrived on it: a server that closed
  // it has sent its end, and one that sent anything else is not speaking HTTP to us. Checked
  // before sending, so that a request is never sent twice.
  static bool StillOpen(tcp::socket& socket) {
    if (!socket.is_open()) return false;
    error_code ec;
    // Non-blocking mode makes the receive below return at once instead of waiting for data.
    // Peeking leaves any byte in the socket, and would_block is the one answer that means open and
    // silent.
    socket.non_blocking(true, ec);
    if (ec) return false;
    char probe;
    socket.receive(asio::buffer(&probe, 1), tcp::socket::message_peek, ec);
    return ec == asio::error::would_block;
  }

  void PutIdle(const std::string& origin, std::shared_ptr<Connection> conn) {
    conn->idleSince = std::chrono::steady_clock::now();
    idle[origin].push_back(std::move(conn));
  }
};

namespace {

// One request from its first connection attempt to its callback (redirects make new ones).
class Exchange : public std::enable_shared_from_this<Exchange> {
 public:
  Exchange(std::shared_ptr<BeastHttpClient::Impl> client, HttpRequest request, HttpCallback cb,
           int redirects)
      : _client(std::move(client)),
        _request(std::move(request)),
        _callback(std::move(cb)),
        _redirects(redirects),
        _resolver(_client->io),
        _deadline(_client->io) {}

  void Start() {
    // The client may have been destroyed between Send and this posted call. The request is then
    // dropped without calling back.
    if (_client->closed) return;
    auto url = Url::Parse(_request.url);
    if (!url || !url->IsHttp()) return Fail(HttpOutcome::Error, "invalid URL");
    _url = std::move(*url);
    for (auto& [name, value] : _request.headers)
      if (!ValidHeaderName(name) || !ValidHeaderValue(value))
        return Fail(HttpOutcome::Error, "invalid header '" + name + "'");
    // A pooled connection has already connected and, for https, shaken hands, so it goes straight
    // to the request. Without keepAlive the pool is not consulted.
    if (_request.keepAlive) _conn = _client->TakeIdle(_url.Origin());
    if (_conn) return StartRequest();
    Connect();
  }

 private:
  enum class Phase { Connect, Request };

  // Starts the deadline of a phase, replacing the previous one. A limit of zero or less becomes
  // one millisecond, not an unlimited wait.
  void Arm(Phase phase, double seconds) {
    _phase = phase;
    _deadline.expires_after(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(seconds > 0 ? seconds : 0.001)));
    _deadline.async_wait([self = shared_from_this(), phase](error_code ec) {
      // Resetting the timer cancels the old wait, but a handler that was already queued can still
      // run. The phase comparison stops a late connect deadline from ending the request phase.
      if (ec || self->_done || self->_phase != phase) return;
      // The time-out is not reported here. Cancelling the resolver and closing the socket make the
      // pending operation complete with an error, and Failed then reads this flag. _conn itself
      // stays, because that operation still uses its stream.
      self->_timedOut = true;
      self->_resolver.cancel();
      if (self->_conn) {
        error_code ignored;
        self->_conn->Socket().close(ignored);
      }
    });
  }

  void Connect() {
    if (_url.Secure())
      _conn = std::make_shared<TlsConnection>(_client->io, _client->Tls());
    else
      _conn = std::make_shared<PlainConnection>(_client->io);
    // One deadline covers name resolution, the TCP connection and the TLS handshake together.
    Arm(Phase::Connect, _request.connectTimeoutSeconds);
    _resolver.async_resolve(
        _url.host, std::to_string(_url.port),
        [self = shared_from_this()](error_code ec, tcp::resolver::results_type results) {
          if (ec) return self->Failed(ec);
          asio::async_connect(self->_conn->Socket(), results,
                              [self](error_code ec2, const tcp::endpoint&) {
                                if (ec2) return self->Failed(ec2);
                                self->Connected();
                              });
        });
  }

  void Connected() {
    auto* tlsConn = dynamic_cast<TlsConnection*>(_conn.get());
    if (!tlsConn) return StartRequest();
    // Receives the host name before the handshake starts. A failure here ends the exchange without
    // sending the request.
    if (!PrepareTlsStream(tlsConn->stream.native_handle(), _url.host))
      return Fail(HttpOutcome::Error, "TLS set-up failed");
    tlsConn->stream.async_handshake(ssl::stream_base::client,
                                    [self = shared_from_this()](error_code ec) {
                                      if (ec) return self->Failed(ec);
                                      self->StartRequest();
                                    });
  }

  void StartRequest() {
    // The request deadline starts afresh here and covers both the write and the reading of the
    // whole response.
    Arm(Phase::Request, _request.requestTimeoutSeconds);
    _wire.emplace(Verb(_request.method), _url.target, 11);
    _wire->set(http::field::host, _url.HostHeader());
    // set replaces a field of the same name, so the last of two equal names wins, and a Host
    // header from the caller replaces the one set above.
    for (auto& [name, value] : _request.headers) _wire->set(name, value);
    // Comes after the caller's headers so that the keepAlive option has the last word on the
    // Connection header.
    _wire->keep_alive(_request.keepAlive);
    if (!_request.body.empty()) _wire->body() = _request.body;
    // Derives the length header from the body, so the body must be in place first.
    _wire->prepare_payload();
    _parser.emplace();
    _parser->body_limit(kBodyLimit);
    // A HEAD response may announce a length but carries no body. Without this the parser would
    // wait for bytes that do not come.
    if (_request.method == HttpMethod::Head) _parser->skip(true);
    if (auto* t = dynamic_cast<TlsConnection*>(_conn.get()))
      Exchange::Write(t->stream);
    else
      Exchange::Write(static_cast<PlainConnection*>(_conn.get())->stream);
  }

  template <class Stream>
  void Write(Stream& stream) {
    // The operations refer to _wire, _parser and the stream, which are all owned by this exchange.
    // Capturing self keeps them alive until the handlers have run.
    http::async_write(stream, *_wire, [self = shared_from_this(), &stream](error_code ec, size_t) {
      if (ec) return self->Failed(ec);
      http::async_read(stream, self->_conn->buffer, *self->_parser, [self](error_code ec2, size_t) {
        if (ec2) return self->Failed(ec2);
        self->Received();
      });
    });
  }

  void Received() {
    auto& msg = _parser->get();
    HttpResponse response;
    response.status = static_cast<int>(msg.result_int());
    for (auto& field : msg)
      response.headers.emplace_back(std::string(field.name_string()), std::string(field.value()));
    response.body = std::move(msg.body());
    // A body that ends only when the server closes the connection leaves nothing to reuse, hence
    // the need_eof test.
    bool reusable = _request.keepAlive && msg.keep_alive() && !_parser->need_eof();
    std::string location(msg[http::field::location]);
    // Set before the connection is given away, so that a deadline handler already queued does
    // nothing.
    _done = true;
    _deadline.cancel();
    if (reusable)
      _client->PutIdle(_url.Origin(), std::move(_conn));
    else
      CloseConnection();

    int s = response.status;
    if (_request.followRedirects && (s == 301 || s == 302 || s == 303 || s == 307 || s == 308) &&
        !location.empty()) {
      // The first exchange has count 0 and each redirect adds one. Ten redirects are therefore
      // followed, and an eleventh redirect response gives an error.
      if (_redirects >= kMaxRedirects)
        return Deliver(HttpResult{HttpOutcome::Error, std::nullopt, "too many redirects"});
      return Redirect(s, location);
    }
    Deliver(HttpResult{HttpOutcome::Finished, std::move(response), {}});
  }

  // Accepts absolute http and https locations and paths that start with a single slash. For
  // example "/b" keeps the current scheme and host, while "b" and "//host/b" are reported as
  // unsupported.
  void Redirect(int status, const std::string& location) {
    HttpRequest next = _request;
    if (location.rfind("http://", 0) == 0 || location.rfind("https://", 0) == 0) {
      next.url = location;
    } else if (!location.empty() && location.front() == '/' && location.rfind("//", 0) != 0) {
      next.url = _url.scheme + "://" + _url.HostHeader() + location;
    } else {
      return Deliver(HttpResult{HttpOutcome::Error, std::nullopt, "unsupported redirect"});
    }
    auto target = Url::Parse(next.url);
    if (!target || !target->IsHttp())
      return Deliver(HttpResult{HttpOutcome::Error, std::nullopt, "unsupported redirect"});
    // Headers may carry credentials meant for the first origin, so none of them follow to a
    // different one.
    if (target->Origin() != _url.Origin()) next.headers.clear();
    // A 303 changes to GET without a body, and 301 and 302 do so only for POST. 307 and 308 repeat
    // the method and body unchanged.
    if (status == 303 ||
        ((status == 301 || status == 302) && _request.method == HttpMethod::Post)) {
      next.method = HttpMethod::Get;
      next.body.clear();
    }
    // The callback moves to the new exchange, so the caller sees only the final result. Each hop
    // gets its own time-outs.
    auto ex =
        std::make_shared<Exchange>(_client, std::move(next), std::move(_callback), _redirects + 1);
    ex->Start();
  }

  // Turns an I/O error into an outcome. The time-out flag is tested first, because a deadline
  // shows up as an ordinary cancelled or failed operation.
  void Failed(const error_code& ec) {
    if (_done) return;
    if (_timedOut) {
      return Fail(
          _phase == Phase::Connect ? HttpOutcome::ConnectionTimedOut : HttpOutcome::TimedOut,
          _phase == Phase::Connect ? "connection timed out" : "request timed out");
    }
    if (ec == asio::error::operation_aborted) return Fail(HttpOutcome::Aborted, ec.message());
    Fail(HttpOutcome::Error, ec.message());
  }

  void Fail(HttpOutcome outcome, std::string error) {
    if (_done) return;
    _done = true;
    _deadline.cancel();
    _resolver.cancel();
    CloseConnection();
    Deliver(HttpResult{outcome, std::nullopt, std::move(error)});
  }

  void CloseConnection() {
    if (!_conn) return;
    error_code ignored;
    _conn->Socket().shutdown(tcp::socket::shutdown_both, ignored);
    _conn->Socket().close(ignored);
    _conn.reset();
  }

  // Moves the callback out before calling it, so it runs at most once. Once the client is
  // destroyed, results are discarded.
  void Deliver(HttpResult result) {
    if (_client->closed || !_callback) return;
    auto cb = std::move(_callback);
    _callback = nullptr;
    cb(std::move(result));
  }

  std::shared_ptr<BeastHttpClient::Impl> _client;
  HttpRequest _request;
  HttpCallback _callback;
  int _redirects;
  Url _url;
  tcp::resolver _resolver;
  asio::steady_timer _deadline;
  std::shared_ptr<Connection> _conn;
  std::optional<http::request<http::string_body>> _wire;
  std::optional<http::response_parser<http::string_body>> _parser;
  Phase _phase = Phase::Connect;
  bool _timedOut = false;
  bool _done = false;
};

}  // namespace

BeastHttpClient::BeastHttpClient(asio::io_context& io, TlsOptions tls)
    : _impl(std::make_shared<Impl>(io, tls)) {}

// Exchanges still running are not cancelled. They keep Impl alive, finish their I/O or time out,
// and find closed set when they come to deliver.
BeastHttpClient::~BeastHttpClient() {
  _impl->closed = true;
  for (auto& [origin, list] : _impl->idle)
    for (auto& conn : list) {
      error_code ignored;
      conn->Socket().close(ignored);
    }
  _impl->idle.clear();
}

void BeastHttpClient::Send(HttpRequest request, HttpCallback onComplete) {
  auto ex = std::make_shared<Exchange>(_impl, std::move(request), std::move(onComplete), 0);
  // Starting through the io_context means that even an immediate failure such as an invalid URL is
  // reported after Send has returned.
  asio::post(_impl->io, [ex] { ex->Start(); });
}

size_t BeastHttpClient::IdleConnections() const {
  size_t n = 0;
  for (auto& [origin, list] : _impl->idle) n += list.size();
  return n;
}

}  // namespace platform
