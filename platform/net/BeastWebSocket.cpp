/*
 * Implements client WebSockets for ws and wss over Beast, with all I/O running as callbacks on one
 * io_context. The factory checks the URL and headers and builds a Session, wrapped in a
 * BeastWebSocket that the caller owns. Open then leads through resolving, connecting, an optional
 * TLS handshake and the upgrade to a read loop, while Send feeds a queue written one message at a
 * time. Pending operations hold the session by shared_ptr, so it can finish closing after its
 * owner has gone. State is not locked, so calls belong on the io_context's thread.
 */
#include "platform/net/BeastWebSocket.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <chrono>
#include <deque>

#include "platform/net/TlsContext.h"
#include "platform/net/Url.h"

namespace platform {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;
using boost::system::error_code;

std::string_view WebSocketStateName(WebSocketState state) {
  switch (state) {
    case WebSocketState::Connecting:
      return "Connecting";
    case WebSocketState::Open:
      return "Open";
    case WebSocketState::Closing:
      return "Closing";
    case WebSocketState::Closed:
      return "Closed";
  }
  return "Closed";
}

namespace {

// An incoming message above 16 MiB makes the read fail, which ends the session.
constexpr size_t kMessageLimit = 16 * 1024 * 1024;

// A duration of zero or less becomes one millisecond, so it expires almost at once and does not
// mean unlimited.
std::chrono::steady_clock::duration Seconds(double s) {
  return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(s > 0 ? s : 0.001));
}

double UnixNow() {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// What the owner sees of a session; the session outlives its owner until its I/O has ended.
class SessionBase {
 public:
  // Hides the stream type, so the owner handles plain and TLS sessions alike.
  virtual ~SessionBase() = default;
  virtual void Open() = 0;
  virtual bool Send(std::string text) = 0;
  virtual void Close(int code, std::string reason) = 0;
  virtual void Detach() = 0;
  WebSocketState state = WebSocketState::Connecting;
  double lastReceived = 0;
  std::shared_ptr<void> keep;  // the TLS context of the stream
};

template <class Ws>
class Session final : public SessionBase, public std::enable_shared_from_this<Session<Ws>> {
 public:
  template <class... StreamArgs>
  Session(asio::io_context& io, Url url, WebSocketOptions options, WebSocketHandlers handlers,
          StreamArgs&&... args)
      : _url(std::move(url)),
        _options(std::move(options)),
        _handlers(std::move(handlers)),
        _resolver(io),
        _ws(io, std::forward<StreamArgs>(args)...) {}

  void Open() override {
    auto self = this->shared_from_this();
    // This deadline belongs to the TCP stream and covers the connection and the TLS handshake.
    // Upgrade switches it off.
    beast::get_lowest_layer(_ws).expires_after(Seconds(_options.connectTimeoutSeconds));
    _resolver.async_resolve(_url.host, std::to_string(_url.port),
                            [self](error_code ec, tcp::resolver::results_type results) {
                              if (ec) return self->Failed(ec);
                              beast::get_lowest_layer(self->_ws).async_connect(
                                  results, [self](error_code ec2, const tcp::endpoint&) {
                                    if (ec2) return self->Failed(ec2);
                                    self->Secure();
                                  });
                            });
  }

  bool Send(std::string text) override {
    // Text is refused, not queued, before the connection opens and once closing has begun. True
    // means accepted into the queue, not yet sent.
    if (state != WebSocketState::Open) return false;
    _outbox.push_back(std::move(text));
    // Beast allows one write at a time. A size of 1 means that nothing was in flight, so writing
    // starts here. With a second message the size is 2, and the handler of the first write goes on
    // to it.
    if (_outbox.size() == 1) WriteNext();
    return true;
  }

  void Close(int code, std::string reason) override {
    if (state == WebSocketState::Closed || state == WebSocketState::Closing) return;
    // No WebSocket exists yet, so there is no close frame to send. Cancelling the resolver and
    // closing the socket make the pending step fail, and Failed then reports onClosed with the
    // code stored here.
    if (state == WebSocketState::Connecting) {
      _closeCode = code;
      state = WebSocketState::Closing;
      error_code ignored;
      _resolver.cancel();
      beast::get_lowest_layer(_ws).socket().close(ignored);
      return;
    }
    state = WebSocketState::Closing;
    _closeCode = code;
    // Sends the close frame. This handler only shuts the socket, and onClosed comes from the
    // outstanding read, which ends with an error and enters Failed.
    _ws.async_close(websocket::close_reason(static_cast<websocket::close_code>(code), reason),
                    [self = this->shared_from_this()](error_code) {
                      error_code ignored;
                      beast::get_lowest_layer(self->_ws).socket().close(ignored);
                    });
  }

  void Detach() override {
    // Handlers are cleared before closing, so no later event can call into an owner that is being
    // destroyed.
    _handlers = {};
    if (state == WebSocketState::Open || state == WebSocketState::Connecting) Close(1000, {});
  }

 private:
  void Secure() {
    // Decided at compile time, because the plain stream has no TLS layer and this branch would not
    // compile for it.
    if constexpr (std::is_same_v<Ws, websocket::stream<beast::ssl_stream<beast::tcp_stream>>>) {
      if (!PrepareTlsStream(_ws.next_layer().native_handle(), _url.host))
        return Error("TLS set-up failed");
      _ws.next_layer().async_handshake(ssl::stream_base::client,
                                       [self = this->shared_from_this()](error_code ec) {
                                         if (ec) return self->Failed(ec);
                                         self->Upgrade();
                                       });
    } else {
      Upgrade();
    }
  }

  void Upgrade() {
    // The WebSocket stream has its own timers from here on. A deadline left on the TCP stream
    // would still cut the connection after the connect time-out.
    beast::get_lowest_layer(_ws).expires_never();
    websocket::stream_base::timeout timeout{};
    timeout.handshake_timeout = Seconds(_options.connectTimeoutSeconds);
    // The idle limit applies only together with keep-alive pings. Without them a silent connection
    // may stay open indefinitely.
    timeout.idle_timeout = _options.keepAlivePings ? Seconds(_options.idleTimeoutSeconds)
                                                   : websocket::stream_base::none();
    timeout.keep_alive_pings = _options.keepAlivePings;
    _ws.set_option(timeout);
    _ws.read_message_max(kMessageLimit);
    _ws.set_option(websocket::stream_base::decorator(
        [headers = _options.headers](websocket::request_type& req) {
          for (auto& [name, value] : headers) req.set(name, value);
        }));
    _ws.async_handshake(_url.HostHeader(), _url.target,
                        [self = this->shared_from_this()](error_code ec) {
                          if (ec) return self->Failed(ec);
                          if (self->state != WebSocketState::Connecting) return;
                          self->state = WebSocketState::Open;
                          // The handler is copied before the call because it may destroy the
                          // owner, whose Detach clears _handlers while the function is still
                          // running.
                          if (auto h = self->_handlers.onOpen) h();
                          self->Read();
                        });
  }

  void Read() {
    // One read is outstanding at a time, and its handler starts the next. A read error ends the
    // loop through Failed.
    _ws.async_read(_buffer, [self = this->shared_from_this()](error_code ec, size_t) {
      if (ec) return self->Failed(ec);
      // Binary messages also update this time, though their content is discarded below.
      self->lastReceived = UnixNow();
      if (self->_ws.got_text()) {
        std::string text = beast::buffers_to_string(self->_buffer.data());
        // The text has been copied out by now. Unless the buffer is emptied, the next message
        // would be appended to this one.
        self->_buffer.consume(self->_buffer.size());
        if (auto h = self->_handlers.onMessage) h(text);
      } else {
        self->_buffer.consume(self->_buffer.size());
      }
      // Reading goes on while closing, so that the peer's close frame can still arrive.
      if (self->state == WebSocketState::Open || self->state == WebSocketState::Closing)
        self->Read();
    });
  }

  void WriteNext() {
    _ws.text(true);
    // The buffer only points at the queued string, which must stay in place until the handler
    // runs. Adding to the back of a deque does not move its front element.
    _ws.async_write(asio::buffer(_outbox.front()),
                    [self = this->shared_from_this()](error_code ec, size_t) {
                      if (ec) {
                        self->_outbox.clear();
                        return self->Failed(ec);
                      }
                      self->_outbox.pop_front();
                      // Once closing has begun, the messages still queued are not sent.
                      if (!self->_outbox.empty() && self->state == WebSocketState::Open)
                        self->WriteNext();
                    });
  }

  // Ends the session after an I/O error. A close frame from the peer gives onClosed with its code
  // and reason, a failure after a local Close gives onClosed with the stored code, and anything
  // else gives onError. A read and a write can both fail, and the Closed test lets only the first
  // report.
  void Failed(const error_code& ec) {
    if (state == WebSocketState::Closed) return;
    bool wasClosing = state == WebSocketState::Closing;
    state = WebSocketState::Closed;
    error_code ignored;
    beast::get_lowest_layer(_ws).socket().close(ignored);
    if (ec == websocket::error::closed) {
      auto reason = _ws.reason();
      if (auto h = _handlers.onClosed)
        h(reason.code, std::string(reason.reason.data(), reason.reason.size()));
    } else if (wasClosing) {
      if (auto h = _handlers.onClosed) h(_closeCode, "");
    } else {
      Error(ec.message());
    }
  }

  // Sets Closed before calling the handler, so the owner sees the final state and a Send from
  // inside the handler returns false.
  void Error(const std::string& text) {
    state = WebSocketState::Closed;
    error_code ignored;
    beast::get_lowest_layer(_ws).socket().close(ignored);
    if (auto h = _handlers.onError) h(text);
  }

  Url _url;
  WebSocketOptions _options;
  WebSocketHandlers _handlers;
  tcp::resolver _resolver;
  Ws _ws;
  beast::flat_buffer _buffer;
  std::deque<std::string> _outbox;
  int _closeCode = 1000;
};

using PlainWs = websocket::stream<beast::tcp_stream>;
using TlsWs = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;

// The caller's handle on a session. Destroying it detaches the handlers and starts the close, and
// pending operations keep the session until they end.
class BeastWebSocket final : public WebSocket {
 public:
  explicit BeastWebSocket(std::shared_ptr<SessionBase> s) : _session(std::move(s)) {}
  ~BeastWebSocket() override { _session->Detach(); }
  void Open() override {
    // A second call is ignored, since it would start another connection on the same stream.
    if (_opened) return;
    _opened = true;
    _session->Open();
  }
  bool Send(std::string text) override { return _session->Send(std::move(text)); }
  void Close(int code, std::string reason) override { _session->Close(code, std::move(reason)); }
  WebSocketState State() const override { return _session->state; }
  double LastMessageReceived() const override { return _session->lastReceived; }

 private:
  std::shared_ptr<SessionBase> _session;
  bool _opened = false;
};

}  // namespace

BeastWebSocketFactory::BeastWebSocketFactory(asio::io_context& io, TlsOptions tls)
    : _io(io), _tlsOptions(std::move(tls)) {}

// Returns null if the URL is not a valid ws or wss address or a header is refused. Nothing is
// connected until the caller calls Open.
std::unique_ptr<WebSocket> BeastWebSocketFactory::Create(const std::string& url,
                                                         WebSocketOptions options,
                                                         WebSocketHandlers handlers) {
  auto parsed = Url::Parse(url);
  if (!parsed || !parsed->IsWebSocket()) return nullptr;
  // A line break or null character in a name or value could end the header line early, so such
  // headers are refused.
  for (auto& [name, value] : options.headers)
    for (char c : name + value)
      if (c == '\r' || c == '\n' || c == '\0') return nullptr;
  std::shared_ptr<SessionBase> session;
  if (parsed->Secure()) {
    // Made at the first wss URL and shared by later sockets of this factory.
    if (!_tls) _tls = MakeTlsContext(_tlsOptions);
    session = std::make_shared<Session<TlsWs>>(_io, std::move(*parsed), std::move(options),
                                               std::move(handlers), *_tls);
    // Lets the context outlive the factory while a session runs. Being a member of the base class,
    // it is released only after the stream that uses it.
    session->keep = _tls;
  } else {
    session = std::make_shared<Session<PlainWs>>(_io, std::move(*parsed), std::move(options),
                                                 std::move(handlers));
  }
  return std::make_unique<BeastWebSocket>(std::move(session));
}

}  // namespace platform
