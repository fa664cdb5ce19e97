#include "platform/realtime/TcpRoomTransport.h"

#include <array>
#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <charconv>
#include <cstdlib>
#include <deque>

#include "platform/realtime/RoomWire.h"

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
      asio::post(_socket.get_executor(),
                 [self] { self->Fail(DisconnectCause::ExceptionOnConnect); });
      return;
    }
    _timer.expires_after(std::chrono::milliseconds(
        static_cast<int64_t>(TcpRoomTransportFactory::kConnectTimeoutSeconds * 1000)));
    _timer.async_wait([self](error_code ec) {
      if (!ec && !self->_open) self->Fail(DisconnectCause::ExceptionOnConnect);
    });
    _resolver.async_resolve(
        _address.host, std::to_string(_address.port),
        [self](error_code ec, const tcp::resolver::results_type& results) {
          if (ec) return self->Fail(DisconnectCause::ExceptionOnConnect);
          asio::async_connect(self->_socket, results, [self](error_code ec2, const tcp::endpoint&) {
            if (ec2 || self->_closed) return self->Fail(DisconnectCause::ExceptionOnConnect);
            self->_open = true;
            self->_timer.cancel();
            error_code ignored;
            self->_socket.set_option(tcp::no_delay(true), ignored);
            if (self->_handlers.onOpen) self->_handlers.onOpen();
            self->ReadHeader();
          });
        });
  }

  bool Send(std::string frame) {
    if (!_open || _closed || frame.size() > wire::kMaxFrameBytes) return false;
    std::string packet(4, '\0');
    auto n = static_cast<uint32_t>(frame.size());
    for (int i = 0; i < 4; ++i) packet[i] = static_cast<char>((n >> (8 * i)) & 0xff);
    packet += frame;
    _outbox.push_back(std::move(packet));
    if (_outbox.size() == 1) WriteNext();
    return true;
  }

  // No handler runs after this; queued frames still go out before the socket shuts.
  void Detach() {
    _handlers = {};
    _closed = true;
    _resolver.cancel();
    _timer.cancel();
    if (_outbox.empty()) Shut();
  }

 private:
  void WriteNext() {
    auto self = shared_from_this();
    asio::async_write(_socket, asio::buffer(_outbox.front()), [self](error_code ec, size_t) {
      if (ec) return self->Fail(DisconnectCause::ConnectionLost);
      self->_outbox.pop_front();
      if (!self->_outbox.empty())
        self->WriteNext();
      else if (self->_closed)
        self->Shut();
    });
  }

  void ReadHeader() {
    auto self = shared_from_this();
    asio::async_read(_socket, asio::buffer(_header), [self](error_code ec, size_t) {
      if (ec) return self->Fail(DisconnectCause::ConnectionLost);
      uint32_t n = 0;
      for (int i = 0; i < 4; ++i) n |= static_cast<uint32_t>(self->_header[i]) << (8 * i);
      if (n == 0 || n > wire::kMaxFrameBytes) return self->Fail(DisconnectCause::ProtocolError);
      self->_body.resize(n);
      asio::async_read(self->_socket, asio::buffer(self->_body), [self](error_code ec2, size_t) {
        if (ec2) return self->Fail(DisconnectCause::ConnectionLost);
        if (self->_handlers.onFrame) self->_handlers.onFrame(std::move(self->_body));
        self->_body.clear();
        if (!self->_closed) self->ReadHeader();
      });
    });
  }

  void Fail(DisconnectCause cause) {
    auto onClosed = std::move(_handlers.onClosed);
    _handlers = {};
    _closed = true;
    Shut();
    if (onClosed) onClosed(cause);
  }

  void Shut() {
    error_code ignored;
    _timer.cancel();
    _socket.shutdown(tcp::socket::shutdown_both, ignored);
    _socket.close(ignored);
  }

  RoomServerAddress _address;
  tcp::resolver _resolver;
  tcp::socket _socket;
  asio::steady_timer _timer;
  RoomTransportHandlers _handlers;
  std::deque<std::string> _outbox;
  std::array<uint8_t, 4> _header{};
  std::string _body;
  bool _open = false;
  bool _closed = false;
};

class TcpRoomTransport final : public RoomTransport {
 public:
  TcpRoomTransport(asio::io_context& io, RoomServerAddress address)
      : _session(std::make_shared<Session>(io, std::move(address))) {}
  ~TcpRoomTransport() override { Close(); }
  void Open(RoomTransportHandlers handlers) override { _session->Open(std::move(handlers)); }
  bool Send(std::string frame) override { return _session && _session->Send(std::move(frame)); }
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
  auto colon = text.rfind(':');
  if (colon == std::string_view::npos || colon == 0) return std::nullopt;
  auto digits = text.substr(colon + 1);
  unsigned port = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
  if (ec != std::errc() || end != digits.data() + digits.size() || port == 0 || port > 65535)
    return std::nullopt;
  return RoomServerAddress{std::string(text.substr(0, colon)), static_cast<uint16_t>(port)};
}

RoomServerAddress TcpRoomTransportFactory::AddressFromEnvironment() {
  const char* text = std::getenv("KESTRONA_ROOM_SERVER");
  if (!text) return {};
  return ParseAddress(text).value_or(RoomServerAddress{});
}

}  // namespace platform
