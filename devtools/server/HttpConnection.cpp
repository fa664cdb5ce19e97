#include "devtools/server/HttpConnection.h"

#include <unistd.h>

#include <boost/asio/write.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket/rfc6455.hpp>
#include <sstream>

#include "devtools/server/Api.h"
#include "devtools/server/ContentFiles.h"
#include "devtools/server/JsonUtil.h"
#include "devtools/server/PlainPages.h"
#include "devtools/server/PushSocket.h"
#include "devtools/server/PushWriters.h"
#include "devtools/server/ServerCore.h"

namespace devserver {

namespace beast = boost::beast;
namespace http = boost::beast::http;
using Response = http::response<http::string_body>;

namespace {
constexpr std::size_t kChunk = 64 * 1024;
// Throttled downloads send a slice every tick, so progress moves smoothly.
constexpr auto kThrottleTick = std::chrono::milliseconds(50);
}  // namespace

HttpConnection::HttpConnection(boost::asio::ip::tcp::socket socket, ServerCore& core)
    : _stream(std::move(socket)), _core(core), _timer(core.Io()) {}

void HttpConnection::Start() { DoRead(); }

void HttpConnection::Close() {
  if (_closed) return;
  _closed = true;
  _timer.cancel();
  beast::error_code ec;
  _stream.socket().shutdown(boost::asio::ip::tcp::socket::shutdown_both, ec);
  _stream.socket().close(ec);
}

void HttpConnection::Reset() {
  if (_closed) return;
  beast::error_code ec;
  _stream.socket().set_option(boost::asio::socket_base::linger(true, 0), ec);
  _closed = true;
  _timer.cancel();
  _stream.socket().close(ec);
}

void HttpConnection::DoRead() {
  if (_closed) return;
  _parser.emplace();
  _parser->header_limit(kHeaderLimit);
  _parser->body_limit(_core.Settings().bodyLimit);
  _stream.expires_after(_core.Settings().idleTimeout);
  http::async_read(
      _stream, _buffer, *_parser,
      [self = shared_from_this()](beast::error_code ec, std::size_t) { self->OnRead(ec); });
}

void HttpConnection::OnRead(beast::error_code ec) {
  if (_closed || _core.ShuttingDown()) return Close();
  if (ec == http::error::end_of_stream || ec == boost::asio::error::eof ||
      ec == beast::error::timeout || ec == boost::asio::error::connection_reset ||
      ec == boost::asio::error::operation_aborted) {
    return Close();
  }
  if (ec == http::error::body_limit) return ReplyAndClose(413, "the request body is too large");
  if (ec == http::error::header_limit) return ReplyAndClose(431, "the request header is too large");
  if (ec) return ReplyAndClose(400, "malformed HTTP request");
  WireHttpRequest request = _parser->release();
  if (_core.Recording()) _core.Record(ToRecorded(request));
  // HTTP/1.1 requires a Host header (RFC 9112, 3.2).
  if (request.version() >= 11 && request.find(http::field::host) == request.end()) {
    return ReplyAndClose(400, "the Host header is required");
  }
  if (beast::websocket::is_upgrade(request)) return Upgrade(std::move(request));
  TargetParts target;
  if (!SplitTarget(Sv(request.target()), target)) {
    return Reply(request, ErrorReply(400, "malformed target"));
  }
  // Fault rules name paths as the server reads them, so an escaped spelling matches too.
  if (_core.Faults().HasRequestFaults()) {
    std::string path;
    for (const auto& segment : target.segments) path += "/" + segment;
    if (path.empty()) path = "/";
    auto fault = _core.Faults().TakeRequestFault(Sv(request.method_string()), path);
    if (fault) return ApplyFault(*fault, std::move(request));
  }
  Dispatch(std::move(request), std::move(target));
}

void HttpConnection::ApplyFault(const FaultAction& fault, WireHttpRequest request) {
  switch (fault.kind) {
    case FaultKind::Reset:
      return Reset();
    case FaultKind::Status: {
      ApiReply reply = ErrorReply(fault.status, "injected fault");
      return Reply(request, reply);
    }
    case FaultKind::Delay: {
      auto held = std::make_shared<WireHttpRequest>(std::move(request));
      _timer.expires_after(fault.delay);
      _timer.async_wait([self = shared_from_this(), held](beast::error_code ec) {
        if (ec || self->_closed) return;
        self->Dispatch(std::move(*held));
      });
      return;
    }
    case FaultKind::Timeout: {
      _stream.expires_never();
      if (fault.delay.count() > 0) {
        _timer.expires_after(fault.delay);
        _timer.async_wait([self = shared_from_this()](beast::error_code ec) {
          if (!ec) self->Close();
        });
      }
      return Hold();
    }
  }
}

void HttpConnection::Hold() {
  // Waits for the client to give up; whatever it sends meanwhile is not answered.
  _stream.socket().async_read_some(boost::asio::buffer(_sink),
                                   [self = shared_from_this()](beast::error_code ec, std::size_t) {
                                     if (ec || self->_closed) return self->Close();
                                     self->Hold();
                                   });
}

void HttpConnection::Dispatch(WireHttpRequest request) {
  TargetParts target;
  if (!SplitTarget(Sv(request.target()), target)) {
    return Reply(request, ErrorReply(400, "malformed target"));
  }
  Dispatch(std::move(request), std::move(target));
}

void HttpConnection::Dispatch(WireHttpRequest request, TargetParts target) {
  const auto& segments = target.segments;
  if (!segments.empty() && segments[0] == "content") return ServeContent(request, segments);
  if (!segments.empty() && (segments[0] == "user_images" || segments[0] == "rewards")) {
    return ServePicture(request, segments);
  }
  if (!segments.empty() && segments[0] == "pages") return ServePage(request, segments);
  if (_core.PushesBehind() && request.method() != http::verb::get) {
    return HoldBack(std::make_shared<WireHttpRequest>(std::move(request)),
                    std::chrono::steady_clock::now() + _core.Settings().holdBackLimit);
  }
  ApiReply reply = _core.Handle(ToApiRequest(std::move(request)), std::move(target));
  Reply(request, reply);
}

void HttpConnection::HoldBack(std::shared_ptr<WireHttpRequest> request,
                              std::chrono::steady_clock::time_point until) {
  // The sender waits for its reply while some reader is behind, so the readers set the pace;
  // past the limit it hears so and may try again.
  auto answered = std::make_shared<bool>(false);
  _timer.expires_at(until);
  _timer.async_wait([self = shared_from_this(), request, answered](beast::error_code ec) {
    if (ec || self->_closed || *answered) return;
    *answered = true;
    ApiReply reply = ErrorReply(503, "the server is busy; try again");
    reply.headers.emplace_back("Retry-After", "1");
    self->Reply(*request, reply);
  });
  std::weak_ptr<HttpConnection> weak = shared_from_this();
  _core.WhenCaughtUp([weak, request, answered, until] {
    auto self = weak.lock();
    if (!self || self->_closed || *answered) return;
    *answered = true;
    self->_timer.cancel();
    if (self->_core.PushesBehind()) return self->HoldBack(request, until);
    self->Reply(*request, self->_core.Handle(ToApiRequest(*request)));
  });
}

void HttpConnection::Upgrade(WireHttpRequest request) {
  if (TargetPath(Sv(request.target())) != Api::kWebSocketPath) {
    return Reply(request, ErrorReply(404, "unknown path"));
  }
  if (auto refusal = _core.Faults().TakeUpgradeRefusal()) {
    ApiReply reply = ErrorReply(*refusal, "upgrade refused");
    request.keep_alive(false);
    return Reply(request, reply);
  }
  ApiReply refusal;
  User* user = _core.GetApi().Authenticate(Sv(request[http::field::authorization]),
                                           Sv(request["X-Device-Id"]), refusal);
  if (!user) {
    request.keep_alive(false);
    return Reply(request, refusal);
  }
  if (Sv(request["X-App-Library-Id"]) != _core.Settings().appLibraryId) {
    request.keep_alive(false);
    return Reply(request, ErrorReply(403, "unknown X-App-Library-Id"));
  }
  _closed = true;  // the socket now belongs to the push socket
  _timer.cancel();
  _stream.expires_never();
  // The push socket lives on a push thread: its descriptor moves to that thread's io_context.
  beast::error_code ec;
  auto& from = _stream.socket();
  auto protocol = from.local_endpoint(ec).protocol();
  boost::asio::ip::tcp::socket::native_handle_type handle = -1;
  if (!ec) handle = from.release(ec);
  if (ec) {
    from.close(ec);  // the connection broke meanwhile
    return;
  }
  std::size_t lane = _core.Writers().NextLane();
  boost::asio::ip::tcp::socket moved(_core.Writers().Io(lane));
  moved.assign(protocol, handle, ec);
  if (ec) {
    ::close(handle);
    return;
  }
  auto socket =
      std::make_shared<PushSocket>(beast::tcp_stream(std::move(moved)), _core, user->id, lane);
  socket->Accept(std::move(request));
}

void HttpConnection::Reply(const WireHttpRequest& request, const ApiReply& reply) {
  if (_closed) return;
  // Every API answer is small JSON: written as text into a buffer the connection keeps, in
  // one plain write, rather than through a message and its serializer.
  if (reply.body.is_null()) {
    _body.assign("{}");
  } else {
    _body.clear();
    AppendDump(_body, reply.body);
  }
  _reply.clear();
  AppendJsonResponse(_reply, reply.status, request.version(), request.keep_alive(), reply.headers,
                     _body);
  _stream.expires_after(_core.Settings().idleTimeout);
  bool keepAlive = request.keep_alive();
  boost::asio::async_write(
      _stream, boost::asio::buffer(_reply),
      [self = shared_from_this(), keepAlive](beast::error_code ec, std::size_t) {
        if (ec || !keepAlive) return self->Close();
        self->DoRead();
      });
}

void HttpConnection::ReplyAndClose(unsigned status, std::string_view message) {
  auto res = std::make_shared<Response>(static_cast<http::status>(status), 11);
  res->set(http::field::server, "kestrona-devserver");
  res->set(http::field::content_type, "application/json; charset=utf-8");
  res->keep_alive(false);
  res->body() = Dump(ErrorBody(message));
  res->prepare_payload();
  Write(std::move(res));
}

void HttpConnection::Write(std::shared_ptr<Response> res) {
  if (_closed) return;
  _stream.expires_after(_core.Settings().idleTimeout);
  bool keepAlive = res->keep_alive();
  http::async_write(_stream, *res,
                    [self = shared_from_this(), res, keepAlive](beast::error_code ec, std::size_t) {
                      if (ec || !keepAlive) return self->Close();
                      self->DoRead();
                    });
}

void HttpConnection::ServePage(const WireHttpRequest& request,
                               const std::vector<std::string>& segments) {
  if (request.method() != http::verb::get) {
    ApiReply reply = ErrorReply(405, "method not allowed");
    reply.headers.emplace_back("Allow", "GET");
    return Reply(request, reply);
  }
  auto page = PlainPages::Page({segments.begin() + 1, segments.end()});
  if (!page) return Reply(request, ErrorReply(404, "no such page"));
  auto res = std::make_shared<Response>(http::status::ok, request.version());
  res->set(http::field::server, "kestrona-devserver");
  res->set(http::field::content_type, "text/html; charset=utf-8");
  res->keep_alive(request.keep_alive());
  res->body() = *page;
  res->prepare_payload();
  Write(std::move(res));
}

void HttpConnection::ServePicture(const WireHttpRequest& request,
                                  const std::vector<std::string>& segments) {
  if (request.method() != http::verb::get && request.method() != http::verb::head) {
    ApiReply reply = ErrorReply(405, "method not allowed");
    reply.headers.emplace_back("Allow", "GET, HEAD");
    return Reply(request, reply);
  }
  std::optional<unsigned> seed;
  if (segments.size() == 2 && segments[1].size() > 4 &&
      segments[1].compare(segments[1].size() - 4, 4, ".png") == 0) {
    std::string stem = segments[1].substr(0, segments[1].size() - 4);
    if (segments[0] == "user_images") {
      auto id = ParseId(stem);
      if (id && _core.State().FindUser(*id)) seed = static_cast<unsigned>(*id - 1);
    } else if (stem == "medal") {
      seed = 3;
    }
  }
  if (!seed) return Reply(request, ErrorReply(404, "no such picture"));
  auto res = std::make_shared<Response>(http::status::ok, request.version());
  res->set(http::field::server, "kestrona-devserver");
  res->set(http::field::content_type, "image/png");
  res->keep_alive(request.keep_alive());
  res->body() = MakeIconPng(*seed);
  res->prepare_payload();
  if (request.method() == http::verb::head) {
    auto size = res->body().size();
    res->body().clear();
    res->content_length(size);
  }
  Write(std::move(res));
}

void HttpConnection::ServeContent(const WireHttpRequest& request,
                                  const std::vector<std::string>& segments) {
  if (request.method() != http::verb::get && request.method() != http::verb::head) {
    ApiReply reply = ErrorReply(405, "method not allowed");
    reply.headers.emplace_back("Allow", "GET, HEAD");
    return Reply(request, reply);
  }
  std::vector<std::string> rest(segments.begin() + 1, segments.end());
  auto file = ContentFiles::Resolve(_core.Settings().contentFolder, rest);
  if (!file) return Reply(request, ErrorReply(404, "no such content"));
  std::error_code ec;
  std::uintmax_t size = std::filesystem::file_size(*file, ec);
  _file = std::ifstream(*file, std::ios::binary);
  if (ec || !_file) return Reply(request, ErrorReply(404, "no such content"));
  _keepAlive = request.keep_alive();
  _remaining = request.method() == http::verb::head ? 0 : size;
  http::response<http::empty_body> header(http::status::ok, request.version());
  header.set(http::field::server, "kestrona-devserver");
  header.set(http::field::content_type, ContentFiles::MimeType(*file));
  header.content_length(size);
  header.keep_alive(_keepAlive);
  std::ostringstream text;
  text << header.base();
  _head = text.str();
  // Every slice must leave within the time-out: a client that stops reading is dropped.
  _stream.expires_after(_core.Settings().idleTimeout);
  boost::asio::async_write(_stream, boost::asio::buffer(_head),
                           [self = shared_from_this()](beast::error_code ec, std::size_t) {
                             if (ec) return self->Close();
                             self->SendNextChunk();
                           });
}

void HttpConnection::SendNextChunk() {
  if (_closed) return;
  if (_remaining == 0) {
    _file.close();
    if (!_keepAlive) return Close();
    return DoRead();
  }
  std::size_t bps = _core.ContentBytesPerSecond();
  std::size_t size = kChunk;
  if (bps > 0) {
    size = std::max<std::size_t>(1, bps * kThrottleTick.count() / 1000);
  }
  size = static_cast<std::size_t>(std::min<std::uintmax_t>(size, _remaining));
  _chunk.resize(size);
  _file.read(_chunk.data(), static_cast<std::streamsize>(size));
  if (static_cast<std::size_t>(_file.gcount()) != size) return Reset();  // the file shrank
  _remaining -= size;
  _stream.expires_after(_core.Settings().idleTimeout);
  boost::asio::async_write(_stream, boost::asio::buffer(_chunk),
                           [self = shared_from_this(), bps](beast::error_code ec, std::size_t) {
                             if (ec) return self->Close();
                             if (bps == 0) return self->SendNextChunk();
                             self->_timer.expires_after(kThrottleTick);
                             self->_timer.async_wait([self](beast::error_code ec) {
                               if (ec) return;
                               self->SendNextChunk();
                             });
                           });
}

}  // namespace devserver
