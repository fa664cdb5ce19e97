#include "platform/realtime/FramedSocket.h"

#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>

#include "platform/realtime/RoomWire.h"

namespace platform {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using boost::system::error_code;

FramedSocket::FramedSocket(tcp::socket socket) : _socket(std::move(socket)) {
  error_code ignored;
  _socket.set_option(tcp::no_delay(true), ignored);
}

void FramedSocket::Start(Handlers handlers) {
  _handlers = std::move(handlers);
  ReadHeader();
}

bool FramedSocket::Send(const std::string& frame) {
  if (_closed || frame.empty() || frame.size() > wire::kMaxFrameBytes) return false;
  std::string packet(4, '\0');
  auto n = static_cast<uint32_t>(frame.size());
  for (int i = 0; i < 4; ++i) packet[i] = static_cast<char>((n >> (8 * i)) & 0xff);
  packet += frame;
  _outbox.push_back(std::move(packet));
  if (_outbox.size() == 1) WriteNext();
  return true;
}

void FramedSocket::Close() {
  _handlers = {};
  if (_closed) return;
  _closed = true;
  if (_outbox.empty()) Shut();
}

void FramedSocket::Kill() {
  _handlers = {};
  _closed = true;
  error_code ignored;
  _socket.set_option(asio::socket_base::linger(true, 0), ignored);
  _socket.close(ignored);
}

void FramedSocket::ReadHeader() {
  auto self = shared_from_this();
  asio::async_read(_socket, asio::buffer(_header), [self](error_code ec, size_t) {
    if (ec || self->_closed) return self->Ended(DisconnectCause::ConnectionLost);
    uint32_t n = 0;
    for (int i = 0; i < 4; ++i) n |= static_cast<uint32_t>(self->_header[i]) << (8 * i);
    // A length the protocol never sends: the stream can no longer be trusted.
    if (n == 0 || n > wire::kMaxFrameBytes) return self->Ended(DisconnectCause::ProtocolError);
    self->_body.resize(n);
    asio::async_read(self->_socket, asio::buffer(self->_body), [self](error_code ec2, size_t) {
      if (ec2 || self->_closed) return self->Ended(DisconnectCause::ConnectionLost);
      if (self->_handlers.onFrame) self->_handlers.onFrame(std::move(self->_body));
      self->_body.clear();
      if (!self->_closed) self->ReadHeader();
    });
  });
}

void FramedSocket::WriteNext() {
  auto self = shared_from_this();
  asio::async_write(_socket, asio::buffer(_outbox.front()), [self](error_code ec, size_t) {
    if (ec) return self->Ended(DisconnectCause::ConnectionLost);
    self->_outbox.pop_front();
    if (!self->_outbox.empty())
      self->WriteNext();
    else if (self->_closed)
      self->Shut();
  });
}

void FramedSocket::Ended(DisconnectCause cause) {
  auto onEnded = std::move(_handlers.onEnded);
  _handlers = {};
  _closed = true;
  Shut();
  if (onEnded) onEnded(cause);
}

void FramedSocket::Shut() {
  error_code ignored;
  _socket.shutdown(tcp::socket::shutdown_both, ignored);
  _socket.close(ignored);
}

}  // namespace platform
