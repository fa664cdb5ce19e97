#include "devtools/server/PushSocket.h"

#include <boost/asio/socket_base.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/websocket.hpp>

#include "devtools/server/ServerCore.h"

namespace devserver {

namespace beast = boost::beast;
namespace websocket = boost::beast::websocket;

PushSocket::PushSocket(beast::tcp_stream&& stream, ServerCore& core, int userId)
    : _ws(std::move(stream)), _core(core), _userId(userId) {}

void PushSocket::Accept(Request request) {
  beast::get_lowest_layer(_ws).expires_never();
  _ws.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
  _ws.set_option(websocket::stream_base::decorator([](websocket::response_type& res) {
    res.set(beast::http::field::server, "kestrona-devserver");
  }));
  _ws.read_message_max(64 * 1024);
  _core.SocketOpened(shared_from_this());
  _writing = true;  // holds queued frames back until the handshake is out
  _ws.async_accept(request,
                   [self = shared_from_this()](beast::error_code ec) { self->OnAccept(ec); });
}

void PushSocket::OnAccept(beast::error_code ec) {
  _writing = false;
  if (ec) return Finish();
  _accepted = true;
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

void PushSocket::Send(std::shared_ptr<const std::string> frame) {
  if (_finished || _closeRequested) return;
  if (_queue.size() >= _core.Settings().socketQueueLimit) {
    // A client that reads nothing must not make the server hold frames without bound.
    Close(true);
    return;
  }
  _queue.push_back(std::move(frame));
  if (!_writing && _accepted) DoWrite();
}

void PushSocket::DoWrite() {
  if (_writing || _finished) return;
  if (_queue.empty()) {
    if (_closeRequested) {
      _writing = true;
      _ws.async_close(websocket::close_code::normal,
                      [self = shared_from_this()](beast::error_code) { self->_writing = false; });
    }
    return;
  }
  _writing = true;
  _ws.text(true);
  auto frame = _queue.front();
  _ws.async_write(boost::asio::buffer(*frame),
                  [self = shared_from_this(), frame](beast::error_code ec, std::size_t) {
                    self->_writing = false;
                    // Finish may have emptied the queue while this write was under way.
                    if (self->_finished) return;
                    if (ec) {
                      self->Close(true);
                      return;
                    }
                    if (!self->_queue.empty()) self->_queue.pop_front();
                    self->DoWrite();
                  });
}

void PushSocket::Close(bool abrupt) {
  if (_finished) return;
  if (!abrupt && _accepted) {
    _closeRequested = true;
    DoWrite();
    return;
  }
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
  _core.SocketClosed(this);
}

}  // namespace devserver
