#include "devtools/server/PushSocket.h"

#include <algorithm>
#include <boost/asio/post.hpp>
#include <boost/asio/socket_base.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/websocket.hpp>

#include "devtools/server/ServerCore.h"

namespace devserver {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace websocket = boost::beast::websocket;

namespace {
// One write carries at most this much (or one frame, however large): enough that a busy socket
// needs few writes, small enough that its progress is seen often.
constexpr std::size_t kBatchBytes = 128 * 1024;
}  // namespace

PushSocket::PushSocket(beast::tcp_stream&& stream, ServerCore& core, int userId, std::size_t lane)
    : _ws(std::move(stream)),
      _core(core),
      _userId(userId),
      _lane(lane),
      _queueLimit(core.Settings().socketQueueLimit),
      _stallTimeout(core.Settings().socketStallTimeout),
      _idleTimeout(core.Settings().pushIdleTimeout),
      _sendBufferBytes(core.Settings().pushSendBufferBytes),
      _stallTimer(_ws.get_executor()) {}

template <class F>
void PushSocket::ToCore(F fn) {
  // Holds no reference to the socket: once the core has stopped its thread runs nothing more,
  // and a socket kept alive by its queue would keep this thread waiting on the stream's work.
  // The core outlives every handler its thread runs.
  net::post(_core.Io(), [&core = _core, fn = std::move(fn)]() mutable { fn(core); });
}

void PushSocket::Leave() {
  if (_left) return;
  _left = true;
  if (_behind) {
    _behind = false;
    _stallTimer.cancel();
    ToCore([](ServerCore& core) { core.SocketBehind(false); });
  }
  ToCore([socket = this, userId = _userId, wasOpen = _counted](ServerCore& core) {
    core.SocketClosed(socket, userId, wasOpen);
  });
}

void PushSocket::Accept(Request request) {
  _core.SocketUpgrading(shared_from_this());
  net::post(_ws.get_executor(),
            [self = shared_from_this(), request = std::move(request)]() mutable {
              self->DoAccept(std::move(request));
            });
}

void PushSocket::DoAccept(Request request) {
  beast::get_lowest_layer(_ws).expires_never();
  if (_sendBufferBytes != 0) {
    beast::error_code ignored;
    beast::get_lowest_layer(_ws).socket().set_option(
        net::socket_base::send_buffer_size(static_cast<int>(_sendBufferBytes)), ignored);
  }
  auto timeout = websocket::stream_base::timeout::suggested(beast::role_type::server);
  // Pings at half the idle time keep a quiet socket alive; only one that answers nothing drops.
  timeout.idle_timeout = _idleTimeout;
  timeout.keep_alive_pings = true;
  _ws.set_option(timeout);
  // The decorator sees the answer before it is written: a 101 means the handshake was valid.
  // The core hears of it then, before anything the client does after reading it, so the
  // server's view never lags behind the client's.
  _ws.set_option(websocket::stream_base::decorator([this](websocket::response_type& res) {
    res.set(beast::http::field::server, "kestrona-devserver");
    _upgradeValid = res.result() == beast::http::status::switching_protocols;
    if (_upgradeValid) {
      CountAsOpen();
    } else {
      Leave();
    }
  }));
  // Likewise the client's close: the core hears of it before the answer goes back.
  _ws.control_callback([this](websocket::frame_type kind, beast::string_view) {
    if (kind == websocket::frame_type::close) Leave();
  });
  _ws.read_message_max(64 * 1024);
  _writing = true;  // holds queued frames back until the handshake is out
  _ws.async_accept(request,
                   [self = shared_from_this()](beast::error_code ec) { self->OnAccept(ec); });
}

void PushSocket::CountAsOpen() {
  if (_counted || _left) return;
  _counted = true;
  ToCore([userId = _userId](ServerCore& core) { core.SocketOpened(userId); });
}

void PushSocket::OnAccept(beast::error_code ec) {
  _writing = false;
  if (ec) return Finish();
  _accepted = true;
  _ws.next_layer().Opened();
  CountAsOpen();
  if (_finished) return;
  DoRead();
  DoWrite();
}

void PushSocket::DoRead() {
  // Clients have nothing to say on this socket; reading keeps pings answered and sees the close.
  _ws.async_read(_buffer, [self = shared_from_this()](beast::error_code ec, std::size_t) {
    if (ec) return self->Finish();
    self->_buffer.consume(self->_buffer.size());
    self->DoRead();
  });
}

void PushSocket::Send(std::shared_ptr<const std::string> frame, int updateOfSession) {
  if (_left || _closeRequested) return;
  if (updateOfSession != 0) {
    // A session update is the whole state: one still waiting is stale now, so opening a socket
    // of a user in many sessions never floods its queue.
    auto first = _queue.begin() + static_cast<std::ptrdiff_t>(_inFlight);
    auto stale = std::find_if(
        first, _queue.end(), [&](const Queued& q) { return q.updateOfSession == updateOfSession; });
    if (stale != _queue.end()) _queue.erase(stale);
  }
  if (_queue.size() >= 4 * _queueLimit) {
    // Requests are held back long before this; only a client that reads nothing gets here.
    Close(true);
    return;
  }
  _queue.push_back({std::move(frame), updateOfSession});
  UpdateBehind();
  if (!_writing && _accepted) DoWrite();
}

void PushSocket::UpdateBehind() {
  std::size_t limit = _queueLimit;
  if (!_behind && !_left && _queue.size() >= limit) {
    _behind = true;
    ToCore([](ServerCore& core) { core.SocketBehind(true); });
    WatchForStall();
  } else if (_behind && _queue.size() <= limit / 2) {
    _behind = false;
    _stallTimer.cancel();
    ToCore([](ServerCore& core) { core.SocketBehind(false); });
  }
}

void PushSocket::WatchForStall() {
  _stallTimer.expires_after(_stallTimeout);
  _stallTimer.async_wait([self = shared_from_this(), written = _written](beast::error_code ec) {
    if (ec || self->_finished || !self->_behind) return;
    if (self->_written == written) return self->Close(true);
    self->WatchForStall();
  });
}

void PushSocket::DoWrite() {
  if (_writing || _finished) return;
  if (_queue.empty()) {
    if (_closeRequested) {
      // Gone for the core before the client can see the close.
      Leave();
      _writing = true;
      _ws.async_close(websocket::close_code::normal,
                      [self = shared_from_this()](beast::error_code) { self->_writing = false; });
    }
    return;
  }
  std::size_t count = 0;
  std::size_t bytes = 0;
  for (const Queued& q : _queue) {
    if (count > 0 && bytes + q.frame->size() > kBatchBytes) break;
    bytes += q.frame->size() + 10;
    ++count;
  }
  if (!_batch || _batch.use_count() > 1) _batch = std::make_shared<std::string>();
  _batch->clear();
  _batch->reserve(bytes);
  for (std::size_t i = 0; i < count; ++i) {
    const std::string& frame = *_queue[i].frame;
    PushStream::AppendTextFrameHeader(*_batch, frame.size());
    _batch->append(frame);
  }
  _writing = true;
  _inFlight = count;
  _ws.next_layer().WriteFrames(
      _batch, [self = shared_from_this(), count](beast::error_code ec, std::size_t) {
        self->_writing = false;
        self->_inFlight = 0;
        // Finish may have emptied the queue while this write was under way.
        if (self->_finished) return;
        // The client's close was answered first; the read that saw it finishes the socket.
        if (ec == websocket::error::closed) return;
        if (ec) {
          self->Close(true);
          return;
        }
        std::size_t done = std::min(count, self->_queue.size());
        self->_queue.erase(self->_queue.begin(),
                           self->_queue.begin() + static_cast<std::ptrdiff_t>(done));
        self->_written += done;
        self->UpdateBehind();
        self->DoWrite();
      });
}

void PushSocket::Close(bool abrupt) {
  if (_finished) return;
  // A 101 already on its way opens the socket for the client: the close waits for the
  // accept to finish and goes out as a close frame, never as a reset.
  if (!abrupt && (_accepted || _upgradeValid)) {
    _closeRequested = true;
    if (_accepted) DoWrite();
    return;
  }
  Leave();  // before the reset reaches the client
  beast::error_code ec;
  auto& socket = beast::get_lowest_layer(_ws).socket();
  socket.set_option(boost::asio::socket_base::linger(true, 0), ec);
  socket.close(ec);
  Finish();
}

void PushSocket::Finish() {
  if (_finished) return;
  _finished = true;
  _queue.clear();
  _stallTimer.cancel();
  Leave();
}

}  // namespace devserver
