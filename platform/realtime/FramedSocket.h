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
  };

  explicit FramedSocket(boost::asio::ip::tcp::socket socket);
  void Start(Handlers handlers);
  // Queues a frame; false once closed or for a frame the other end would refuse.
  bool Send(const std::string& frame);
  // Shuts the socket once the queued frames are out.
  void Close();
  // Resets the connection at once, as a dead network would.
  void Kill();

 private:
  void ReadMore();
  // Hands on every whole frame in the buffer; false when a length was out of bounds.
  bool TakeFrames();
  void WriteNext();
  void Ended(DisconnectCause cause);
  void Shut();

  boost::asio::ip::tcp::socket _socket;
  Handlers _handlers;
  static constexpr size_t kReadChunk = 16 * 1024;
  std::array<char, kReadChunk> _chunk{};
  std::string _in;       // bytes read and not yet handed on
  std::string _writing;  // the bytes of the write in flight
  std::string _queued;   // frames waiting for it, written together next
  bool _closed = false;
};

}  // namespace platform
