#pragma once
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "devtools/server/PushStream.h"

namespace devserver {

class ServerCore;

// One client's push socket. Frames queue in order; whatever has queued while a write was under
// way leaves in the next one, framed by hand (one write carries many frames, not one per frame).
// A socket with many frames waiting is "behind": the core holds requests back until it has
// caught up.
//
// The socket lives on one of the push threads (its stream's executor): everything but Accept,
// UserId and Lane runs there. The server's thread hands it frames through PushWriters, and the
// socket tells the core of its opening, falling behind and closing by posting to the core's
// thread, so the core's state is only ever touched there.
class PushSocket : public std::enable_shared_from_this<PushSocket> {
 public:
  using Request = boost::beast::http::request<boost::beast::http::string_body>;

  // stream: on the push thread `lane` of the core's PushWriters.
  PushSocket(boost::beast::tcp_stream&& stream, ServerCore& core, int userId, std::size_t lane);

  // The server's thread: registers with the core at once, so that no push made after the
  // upgrade was accepted is missed; the socket's thread then answers the upgrade and queued
  // frames follow the handshake. The user counts as connected once the handshake is out.
  void Accept(Request request);
  // updateOfSession: the frame is that session's update and replaces an older one still queued.
  void Send(std::shared_ptr<const std::string> frame, int updateOfSession = 0);
  // A clean close frame, or a TCP reset when abrupt.
  void Close(bool abrupt);
  int UserId() const { return _userId; }
  std::size_t Lane() const { return _lane; }

 private:
  struct Queued {
    std::shared_ptr<const std::string> frame;
    int updateOfSession = 0;
  };

  void DoAccept(Request request);
  void OnAccept(boost::beast::error_code ec);
  void CountAsOpen();
  void DoRead();
  void DoWrite();
  void Finish();
  void UpdateBehind();
  void WatchForStall();
  // Runs fn(core) on the core's thread.
  template <class F>
  void ToCore(F fn);
  // Tells the core once that the socket is gone for it (it takes no more frames, and its user's
  // connection ends): as soon as the server or the client has decided so, before the client
  // can see the answer, so that the core's view never lags behind the client's.
  void Leave();

  boost::beast::websocket::stream<PushStream> _ws;
  ServerCore& _core;
  const int _userId;
  const std::size_t _lane;
  // The settings the socket reads, copied on the server's thread.
  const std::size_t _queueLimit;
  const std::chrono::milliseconds _stallTimeout;
  const std::chrono::milliseconds _idleTimeout;
  const std::size_t _sendBufferBytes;
  boost::beast::flat_buffer _buffer;
  std::deque<Queued> _queue;
  bool _accepted = false;
  bool _writing = false;
  std::size_t _inFlight = 0;   // frames at the queue's front being written
  bool _upgradeValid = false;  // the handshake's answer is a 101
  bool _counted = false;       // the user counts this socket as a connection
  bool _closeRequested = false;
  bool _finished = false;
  bool _left = false;  // the core was told of the end
  bool _behind = false;
  std::shared_ptr<std::string> _batch;  // reused while no write holds it
  boost::asio::steady_timer _stallTimer;
  std::uint64_t _written = 0;  // frames written, to tell a slow reader from one that reads nothing
};

}  // namespace devserver
