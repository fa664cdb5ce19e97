/*
 * Carries length-prefixed frames over one TCP stream in both directions. Bytes read gather in _in
 * until a frame is whole; frames to send gather in _queued and move to _writing once no write is
 * in flight, so two writes never overlap on the stream. Completion handlers hold a shared_ptr to
 * the object, so it must already be owned by one when Start or a write begins.
 */
#include "platform/realtime/FramedSocket.h"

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
  ReadMore();
}

bool FramedSocket::Send(const std::string& frame) {
  if (_closed || frame.empty() || frame.size() > wire::kMaxFrameBytes) return false;
  auto n = static_cast<uint32_t>(frame.size());
  // Lowest byte first on any machine: a frame of 300 bytes starts with 44, 1, 0, 0.
  for (int i = 0; i < 4; ++i) _queued.push_back(static_cast<char>((n >> (8 * i)) & 0xff));
  _queued += frame;
  if (!_holding) WriteQueued();
  return true;
}

void FramedSocket::Hold() { _holding = true; }

void FramedSocket::WriteInPlace(bool inPlace) {
  error_code ec;
  // A write in place must never block: a full buffer hands the rest to the asynchronous write.
  _socket.non_blocking(inPlace, ec);
  _inPlace = inPlace && !ec;
}

void FramedSocket::Flush() {
  _holding = false;
  if (!_closed) WriteQueued();
}

void FramedSocket::Close() {
  _handlers = {};
  if (_closed) return;
  _closed = true;
  // Held frames must go out too, so the hold ends before the last write; _closed already refuses
  // new ones.
  _holding = false;
  WriteQueued();
  if (_writing.empty()) Shut();
}

void FramedSocket::Kill() {
  _handlers = {};
  _closed = true;
  error_code ignored;
  // Lingering for zero seconds makes close drop unsent bytes and reset the connection.
  _socket.set_option(asio::socket_base::linger(true, 0), ignored);
  _socket.close(ignored);
}

void FramedSocket::ReadMore() {
  auto self = shared_from_this();
  _socket.async_read_some(asio::buffer(_chunk), [self](error_code ec, size_t n) {
    if (ec || self->_closed) return self->Ended(DisconnectCause::ConnectionLost);
    self->_in.append(self->_chunk.data(), n);
    // A length the protocol never sends: the stream can no longer be trusted.
    if (!self->TakeFrames()) return self->Ended(DisconnectCause::ProtocolError);
    if (auto onReadDone = self->_handlers.onReadDone) onReadDone();
    if (!self->_closed) self->ReadMore();
  });
}

bool FramedSocket::TakeFrames() {
  // A frame's handler may close this socket, which lets go of the handlers: keep them alive.
  auto onFrame = _handlers.onFrame;
  size_t at = 0;
  while (!_closed && _in.size() - at >= 4) {
    uint32_t n = 0;
    for (int i = 0; i < 4; ++i)
      n |= static_cast<uint32_t>(static_cast<uint8_t>(_in[at + i])) << (8 * i);
    if (n == 0 || n > wire::kMaxFrameBytes) return false;
    // The rest of this frame has yet to arrive; its length stays in _in and is read again next
    // time.
    if (_in.size() - at - 4 < n) break;
    std::string frame = _in.substr(at + 4, n);
    at += 4 + n;
    if (onFrame) onFrame(std::move(frame));
  }
  _in.erase(0, at);
  return true;
}

void FramedSocket::WriteQueued() {
  if (!_writing.empty() || _queued.empty()) return;
  _writing.swap(_queued);
  _queued.clear();
  if (_inPlace) {
    // An error is left to the asynchronous write to report, so that no handler runs inside
    // Send or Flush.
    error_code ec;
    size_t written = _socket.write_some(asio::buffer(_writing), ec);
    if (!ec && written == _writing.size()) return _writing.clear();
    // On an error such as a full buffer nothing was taken, so every byte stays for the
    // asynchronous write.
    _writing.erase(0, ec ? 0 : written);
  }
  auto self = shared_from_this();
  asio::async_write(_socket, asio::buffer(_writing), [self](error_code ec, size_t) {
    if (ec) return self->Ended(DisconnectCause::ConnectionLost);
    self->_writing.clear();
    if (!self->_holding) self->WriteQueued();
    if (self->_closed && self->_writing.empty()) self->Shut();
  });
}

void FramedSocket::Ended(DisconnectCause cause) {
  // The handler is moved out first and called last, so it runs at most once and finds the socket
  // closed.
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
