/*
 * Connects to a room server over TCP and exchanges frames with it. TcpRoomTransport is the handle
 * its user owns; the work happens in a shared Session that resolves the host, connects, and then
 * hands its socket to a FramedSocket. Pending asio handlers keep the Session alive, so Close can
 * detach from it and return at once. Open must come before Close, which drops the session for
 * good.
 */
#include "platform/realtime/TcpRoomTransport.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <charconv>
#include <cstdlib>

#include "platform/realtime/FramedSocket.h"

namespace platform {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using boost::system::error_code;

namespace {

// Outlives its transport until its last handler has run; the transport detaches on Close.
class Session : public std::enable_shared_from_this<Session> {
 public:
  Session(asio::io_context& io, RoomServerAddress address)
      : _address(std::move(address)), _resolver(io), _socket(io), _timer(io) {}

  void Open(RoomTransportHandlers handlers) {
    _handlers = std::move(handlers);
    auto self = shared_from_this();
    if (_address.port == 0) {
      // Posted, not called directly, so onClosed comes from the io_context and not from inside
      // Open.
      asio::post(_socket.get_executor(),
                 [self] { self->Fail(DisconnectCause::ExceptionOnConnect); });
      return;
    }
    _timer.expires_after(std::chrono::milliseconds(
        static_cast<int64_t>(TcpRoomTransportFactory::kConnectTimeoutSeconds * 1000)));
    _timer.async_wait([self](error_code ec) {
      // Cancelling cannot recall a handler that is already queued, so ec may be clear even after
      // connecting; _framed tells that case apart.
      if (!ec && !self->_framed) self->Fail(DisconnectCause::ExceptionOnConnect);
    });
    _resolver.async_resolve(
        _address.host, std::to_string(_address.port),
        [self](error_code ec, const tcp::resolver::results_type& results) {
          if (ec) return self->Fail(DisconnectCause::ExceptionOnConnect);
          asio::async_connect(self->_socket, results, [self](error_code ec2, const tcp::endpoint&) {
            // A connect may have succeeded just before Detach ran; Fail then finds no handlers and
            // stays silent, and no FramedSocket is made.
            if (ec2 || self->_detached) return self->Fail(DisconnectCause::ExceptionOnConnect);
            self->Connected();
          });
        });
  }

  bool Send(const std::string& frame) { return _framed && _framed->Send(frame); }
  void Hold() {
    if (_framed) _framed->Hold();
  }
  void Flush() {
    if (_framed) _framed->Flush();
  }

  // No handler runs after this; queued frames still go out before the socket shuts.
  void Detach() {
    _handlers = {};
    _detached = true;
    _timer.cancel();
    // Once connected, _socket has been moved into the FramedSocket, which does the closing; the
    // lines below serve a lookup or connect still under way.
    if (_framed) return _framed->Close();
    _resolver.cancel();
    error_code ignored;
    _socket.close(ignored);
  }

 private:
  void Connected() {
    _timer.cancel();
    _framed = std::make_shared<FramedSocket>(std::move(_socket));
    // Session owns _framed, so callbacks holding a shared_ptr back to it would form a cycle and
    // keep both alive.
    std::weak_ptr<Session> weak = shared_from_this();
    _framed->Start({[weak](std::string frame) {
                      if (auto s = weak.lock(); s && s->_handlers.onFrame)
                        s->_handlers.onFrame(std::move(frame));
                    },
                    [weak](DisconnectCause cause) {
                      if (auto s = weak.lock()) s->Fail(cause);
                    },
                    {}});
    // Comes last, so that a handler that sends at once finds _framed set and started.
    if (_handlers.onOpen) _handlers.onOpen();
  }

  void Fail(DisconnectCause cause) {
    // Taken out and cleared before the call, so a timeout and a connect error together report one
    // close, and the function being run survives a Close made from inside it.
    auto onClosed = std::move(_handlers.onClosed);
    _handlers = {};
    if (onClosed) onClosed(cause);
  }

  RoomServerAddress _address;
  tcp::resolver _resolver;
  tcp::socket _socket;
  asio::steady_timer _timer;
  std::shared_ptr<FramedSocket> _framed;
  RoomTransportHandlers _handlers;
  bool _detached = false;
};

class TcpRoomTransport final : public RoomTransport {
 public:
  TcpRoomTransport(asio::io_context& io, RoomServerAddress address)
      : _session(std::make_shared<Session>(io, std::move(address))) {}
  ~TcpRoomTransport() override { Close(); }
  void Open(RoomTransportHandlers handlers) override { _session->Open(std::move(handlers)); }
  bool Send(std::string frame) override { return _session && _session->Send(frame); }
  void Hold() override {
    if (_session) _session->Hold();
  }
  void Flush() override {
    if (_session) _session->Flush();
  }
  void Close() override {
    if (_session) _session->Detach();
    _session.reset();
  }

 private:
  std::shared_ptr<Session> _session;
};

}  // namespace

TcpRoomTransportFactory::TcpRoomTransportFactory(asio::io_context& io, RoomServerAddress address)
    : _io(io), _address(std::move(address)) {}

std::unique_ptr<RoomTransport> TcpRoomTransportFactory::Create() {
  return std::make_unique<TcpRoomTransport>(_io, _address);
}

std::optional<RoomServerAddress> TcpRoomTransportFactory::ParseAddress(std::string_view text) {
  // The last colon splits, so a host may contain colons itself: ::1:7000 gives host ::1 and port
  // 7000.
  auto colon = text.rfind(':');
  if (colon == std::string_view::npos || colon == 0) return std::nullopt;
  auto digits = text.substr(colon + 1);
  unsigned port = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
  // from_chars stops at the first character that is no digit, so the end check refuses 70x; 0 and
  // 70000 fail the range.
  if (ec != std::errc() || end != digits.data() + digits.size() || port == 0 || port > 65535)
    return std::nullopt;
  return RoomServerAddress{std::string(text.substr(0, colon)), static_cast<uint16_t>(port)};
}

RoomServerAddress TcpRoomTransportFactory::AddressFromEnvironment() {
  const char* text = std::getenv("KESTRONA_ROOM_SERVER");
  if (!text) return {};
  // Port 0 makes Session::Open report a failed connection without dialling.
  return ParseAddress(text).value_or(RoomServerAddress{});
}

}  // namespace platform
