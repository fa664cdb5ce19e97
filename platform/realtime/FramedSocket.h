#pragma once
#include <array>
#include <boost/asio/ip/tcp.hpp>
#include <functional>
#include <memory>
#include <string>

#include "platform/realtime/RoomTypes.h"

namespace platform {

// A TCP stream of room frames, each a 4-byte little-endian length and then that many bytes
// (1 to wire::kMaxFrameBytes); a length outside that ends the stream. Both ends of the loopback
// room service use it. Handlers run on the socket's io_context, never after Close or Kill.
class FramedSocket : public std::enable_shared_from_this<FramedSocket> {
 public:
  struct Handlers {
    std::function<void(std::string frame)> onFrame;
    std::function<void(DisconnectCause cause)> onEnded;  // the stream broke or was refused
    // After the frames of one read were handed on: a good moment to flush what they caused.
    std::function<void()> onReadDone;
  };

  explicit FramedSocket(boost::asio::ip::tcp::socket socket);
  void Start(Handlers handlers);
  // Queues a frame and writes it at once unless held; false once closed or for a frame the
  // other end would refuse.
  bool Send(const std::string& frame);
  // Frames sent from now on wait for Flush, which writes them together: one write, one wakeup
  // of the other end, instead of one per frame.
  void Hold();
  void Flush();
  bool Held() const { return _holding; }
  // Writes are tried in place before an asynchronous write takes the rest: for a loop that
  // runs its handlers at once anyway (the room server), this saves a handler per write. A
  // polled client keeps to asynchronous writes, whose frames then go at its next poll.
  void WriteInPlace(bool inPlace);
  // Shuts the socket once the queued frames (held ones too) are out.
  void Close();
  // Resets the connection at once, as a dead network would.
  void Kill();

 private:
  void ReadMore();
  // Hands on every whole frame in the buffer; false when a length was out of bounds.
  bool TakeFrames();
  // Writes the queued bytes unless a write is in flight (its completion writes them then).
  void WriteQueued();
  void Ended(DisconnectCause cause);
  void Shut();

  boost::asio::ip::tcp::socket _socket;
  Handlers _handlers;
  static constexpr size_t kReadChunk = 16 * 1024;
  std::array<char, kReadChunk> _chunk{};
  std::string _in;       // bytes read and not yet handed on
  std::string _writing;  // the bytes of the write in flight
  std::string _queued;   // frames waiting for it or for Flush, written together next
  bool _holding = false;
  bool _inPlace = false;
  bool _closed = false;
};

}  // namespace platform
