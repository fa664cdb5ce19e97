#pragma once
#include <boost/asio/associated_executor.hpp>
#include <boost/asio/async_result.hpp>
#include <boost/asio/buffer.hpp>
#include <boost/asio/dispatch.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/bind_handler.hpp>
#include <boost/beast/core/error.hpp>
#include <boost/beast/core/role.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/websocket/error.hpp>
#include <boost/beast/websocket/teardown.hpp>
#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace devserver {

// The transport under a push socket's WebSocket stream. Writes go out one at a time and each
// whole, whether they are the stream's own (the handshake's answer, pings, pongs, the close) or
// the socket's batch of data frames framed by hand, so a batch of many frames leaves in one write
// and never lands inside one of the stream's control frames. Reads pass straight through.
class PushStream {
 public:
  using executor_type = boost::beast::tcp_stream::executor_type;
  using next_layer_type = boost::beast::tcp_stream;

  explicit PushStream(boost::beast::tcp_stream&& next) : _next(std::move(next)) {}

  executor_type get_executor() noexcept { return _next.get_executor(); }
  next_layer_type& next_layer() { return _next; }
  const next_layer_type& next_layer() const { return _next; }

  template <class MutableBuffers, class Token>
  auto async_read_some(const MutableBuffers& buffers, Token&& token) {
    return _next.async_read_some(buffers, std::forward<Token>(token));
  }

  // Writes every byte before it completes, after the writes queued before it.
  template <class ConstBuffers, class Token>
  auto async_write_some(const ConstBuffers& buffers, Token&& token) {
    return boost::asio::async_initiate<Token, void(boost::beast::error_code, std::size_t)>(
        [this](auto handler, const ConstBuffers& b) {
          std::vector<boost::asio::const_buffer> list;
          for (auto it = boost::asio::buffer_sequence_begin(b);
               it != boost::asio::buffer_sequence_end(b); ++it) {
            list.emplace_back(*it);
          }
          Enqueue(std::move(list), MakeDone(std::move(handler)), false);
        },
        token, buffers);
  }

  // The socket's own bytes: whole WebSocket frames. After the stream has sent its close frame,
  // nothing more may follow it, and the batch fails with `closed` unwritten.
  template <class Handler>
  void WriteFrames(std::shared_ptr<const std::string> bytes, Handler handler) {
    std::vector<boost::asio::const_buffer> list{boost::asio::buffer(*bytes)};
    Enqueue(std::move(list),
            MakeDone([bytes, h = std::move(handler)](boost::beast::error_code ec,
                                                     std::size_t n) mutable {
              // Written: the caller may reuse its buffer from its completion on.
              bytes.reset();
              h(ec, n);
            }),
            true);
  }

  // From the opening on, the stream's writes are WebSocket frames whose first byte names the
  // kind; before it they are the handshake's HTTP answer.
  void Opened() { _open = true; }
  bool CloseSent() const { return _closeSent; }

  // The header of one unmasked, unfragmented text frame of `size` bytes, as a server sends it.
  static void AppendTextFrameHeader(std::string& out, std::size_t size);

 private:
  struct Done {
    virtual ~Done() = default;
    virtual void Call(boost::beast::error_code ec, std::size_t n) = 0;
  };
  template <class Handler>
  struct DoneOf final : Done {
    explicit DoneOf(Handler h) : handler(std::move(h)) {}
    void Call(boost::beast::error_code ec, std::size_t n) override {
      auto executor = boost::asio::get_associated_executor(handler);
      boost::asio::dispatch(executor,
                            boost::beast::bind_front_handler(std::move(handler), ec, n));
    }
    Handler handler;
  };
  template <class Handler>
  static std::unique_ptr<Done> MakeDone(Handler h) {
    return std::make_unique<DoneOf<Handler>>(std::move(h));
  }

  struct Pending {
    std::vector<boost::asio::const_buffer> buffers;
    std::unique_ptr<Done> done;
    bool frames = false;  // the socket's own data frames
  };

  void Enqueue(std::vector<boost::asio::const_buffer> buffers, std::unique_ptr<Done> done,
               bool frames);
  void StartNext();

  boost::beast::tcp_stream _next;
  std::deque<Pending> _pending;  // the front is being written
  bool _writing = false;
  bool _open = false;
  bool _closeSent = false;
};

// Beast tears a WebSocket down through its next layer; this one's is the TCP stream's.
void teardown(boost::beast::role_type role, PushStream& stream, boost::beast::error_code& ec);

template <class Handler>
void async_teardown(boost::beast::role_type role, PushStream& stream, Handler&& handler) {
  using boost::beast::websocket::async_teardown;
  async_teardown(role, stream.next_layer(), std::forward<Handler>(handler));
}

}  // namespace devserver
