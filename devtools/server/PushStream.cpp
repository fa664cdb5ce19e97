#include "devtools/server/PushStream.h"

#include <boost/asio/post.hpp>

namespace devserver {

namespace net = boost::asio;
namespace beast = boost::beast;

namespace {

// A WebSocket frame's first byte carries the opcode in its low four bits; 8 is a close.
bool StartsWithCloseFrame(const std::vector<net::const_buffer>& buffers) {
  for (const auto& b : buffers) {
    if (b.size() == 0) continue;
    return (static_cast<const unsigned char*>(b.data())[0] & 0x0F) == 0x08;
  }
  return false;
}

}  // namespace

void PushStream::AppendTextFrameHeader(std::string& out, std::size_t size) {
  out.push_back(static_cast<char>(0x81));  // the final frame of a text message
  if (size < 126) {
    out.push_back(static_cast<char>(size));
  } else if (size <= 0xFFFF) {
    out.push_back(static_cast<char>(126));
    out.push_back(static_cast<char>((size >> 8) & 0xFF));
    out.push_back(static_cast<char>(size & 0xFF));
  } else {
    out.push_back(static_cast<char>(127));
    for (int shift = 56; shift >= 0; shift -= 8) {
      out.push_back(static_cast<char>((static_cast<std::uint64_t>(size) >> shift) & 0xFF));
    }
  }
}

void PushStream::Enqueue(std::vector<net::const_buffer> buffers, std::unique_ptr<Done> done,
                         bool frames) {
  _pending.push_back({std::move(buffers), std::move(done), frames});
  StartNext();
}

void PushStream::StartNext() {
  while (!_writing && !_pending.empty()) {
    Pending& front = _pending.front();
    if (front.frames && _closeSent) {
      // Never inside the caller's own call: completions always come later.
      net::post(_next.get_executor(), [done = std::move(front.done)]() mutable {
        done->Call(beast::websocket::error::closed, 0);
      });
      _pending.pop_front();
      continue;
    }
    if (!front.frames && _open && StartsWithCloseFrame(front.buffers)) _closeSent = true;
    _writing = true;
    net::async_write(_next, front.buffers, [this](beast::error_code ec, std::size_t n) {
      _writing = false;
      auto done = std::move(_pending.front().done);
      _pending.pop_front();
      // The next write starts first: the completion may let go of the last owner of this stream.
      StartNext();
      done->Call(ec, n);
    });
  }
}

void teardown(beast::role_type role, PushStream& stream, beast::error_code& ec) {
  using beast::websocket::teardown;
  teardown(role, stream.next_layer(), ec);
}

}  // namespace devserver
