/*
 * Serves HTTP and WebSocket connections on a loopback port from one thread that runs an
 * io_context. An accepted connection, after a TLS handshake if there is one, becomes an
 * HttpSession that records each request, asks the handler for a reply and reads again; an upgrade
 * moves its stream into a WsSession. Requests, upgrade headers, frames and the handler are shared
 * with the test thread under the owner's mutex. The set of open sockets has no lock: test calls
 * reach it by posting work to the server thread and waiting. Free functions at the end drive a
 * client's io_context and look up headers.
 */
#include "NetTestServer.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <cctype>
#include <chrono>
#include <deque>
#include <future>
#include <optional>
#include <set>

namespace nettest {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;
using boost::system::error_code;

namespace {

// Copies the text out, because the memory belongs to the BIO and goes with BIO_free. The length is
// needed since the data has no terminating zero.
std::string BioText(BIO* bio) {
  char* data = nullptr;
  long n = BIO_get_mem_data(bio, &data);
  return std::string(data, static_cast<size_t>(n));
}

// A fresh self-signed certificate for the loopback names.
std::pair<std::string, std::string> MakeCertificate() {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  X509* cert = X509_new();
  // X.509 counts versions from zero: 2 means version 3, the first that allows extensions.
  X509_set_version(cert, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
  // Valid from an hour ago until a day from now, so a small clock difference doesn't make it
  // invalid yet.
  X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert), 3600 * 24);
  X509_set_pubkey(cert, key);
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>("localhost"), -1, -1, 0);
  // Issuer and subject are the same name, as a self-signed certificate needs.
  X509_set_issuer_name(cert, name);
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
  // Clients match the host against the alternative names, so the address and the name are both
  // listed. CA:TRUE lets a client take the certificate itself as its trusted root.
  const std::pair<int, const char*> exts[] = {
      {NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost"},
      {NID_basic_constraints, "critical,CA:TRUE"},
  };
  for (auto [nid, value] : exts) {
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    // The certificate stores its own copy, so the extension is freed here. Position -1 appends it.
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
  }
  // The signature covers the fields and extensions set above, so signing comes after them.
  X509_sign(cert, key, EVP_sha256());
  BIO* certBio = BIO_new(BIO_s_mem());
  PEM_write_bio_X509(certBio, cert);
  BIO* keyBio = BIO_new(BIO_s_mem());
  // Without a cipher the key is written unencrypted, and the TLS context can load it without a
  // password.
  PEM_write_bio_PrivateKey(keyBio, key, nullptr, nullptr, 0, nullptr, nullptr);
  auto out = std::make_pair(BioText(certBio), BioText(keyBio));
  BIO_free(certBio);
  BIO_free(keyBio);
  X509_free(cert);
  EVP_PKEY_free(key);
  return out;
}

// Gives sessions over plain and TLS streams one type, so that a single set can hold both. Its
// calls belong on the server thread.
class SocketBase {
 public:
  virtual ~SocketBase() = default;
  virtual void Push(const std::string& text) = 0;
  virtual void Close(int code, const std::string& reason) = 0;
  virtual void Drop() = 0;
};

}  // namespace

struct NetTestServer::Impl {
  NetTestServer* owner = nullptr;
  // Declared before the acceptor that is built on it, and so destroyed after it.
  asio::io_context io;
  // Empty on a plain server; whether it is set also picks the scheme of the URLs.
  std::optional<ssl::context> tls;
  tcp::acceptor acceptor{io};
  // Sockets whose upgrade has succeeded. The set owns them together with their pending handlers.
  std::set<std::shared_ptr<SocketBase>> sockets;

  void Accept();
};

namespace {

template <class Stream>
class WsSession final : public SocketBase, public std::enable_shared_from_this<WsSession<Stream>> {
 public:
  WsSession(NetTestServer::Impl* impl, Stream&& stream) : _impl(impl), _ws(std::move(stream)) {}

  // Takes the upgrade request as an argument because the HTTP session has already read it off the
  // stream.
  void Run(http::request<http::string_body> req) {
    auto self = this->shared_from_this();
    // Weak: the stream owns this callback, so a strong capture would keep the session for ever.
    std::weak_ptr<WsSession> weak = self;
    _ws.control_callback([weak](websocket::frame_type kind, beast::string_view) {
      // Beast answers pings by itself during a read; this only counts them.
      if (auto s = weak.lock(); s && kind == websocket::frame_type::ping) ++s->_impl->owner->_pings;
    });
    _ws.async_accept(req, [self](error_code ec) {
      if (ec) return;
      // A socket is counted and listed only after a successful handshake, so a failed upgrade
      // shows in neither number.
      ++self->_impl->owner->_socketsOpened;
      self->_impl->sockets.insert(self);
      self->Read();
    });
  }

  void Push(const std::string& text) override {
    _out.push_back(text);
    // A stream allows one write at a time. The first text starts the writing; a second one pushed
    // meanwhile makes the size 2 and waits for Write to reach it.
    if (_out.size() == 1) Write();
  }
  // Only starts the closing handshake. The socket leaves the set later, when its pending read ends
  // with an error.
  void Close(int code, const std::string& reason) override {
    auto self = this->shared_from_this();
    _ws.async_close(websocket::close_reason(static_cast<websocket::close_code>(code), reason),
                    [self](error_code) {});
  }
  void Drop() override {
    error_code ignored;
    auto& sock = beast::get_lowest_layer(_ws).socket();
    // A linger time of zero makes the close send a TCP reset instead of the orderly ending.
    sock.set_option(asio::socket_base::linger(true, 0), ignored);
    sock.close(ignored);
    // This changes the set, so a caller looping over the sockets must loop over a copy.
    _impl->sockets.erase(this->shared_from_this());
  }

 private:
  void Read() {
    // The captured pointer keeps the session alive while a read is pending.
    _ws.async_read(_buffer, [self = this->shared_from_this()](error_code ec, size_t) {
      if (ec) {
        // A normal close ends the read with an error too. After Drop the entry is already gone and
        // this erase does nothing.
        self->_impl->sockets.erase(self);
        return;
      }
      {
        std::lock_guard lock(self->_impl->owner->mutex);
        self->_impl->owner->frames.push_back(beast::buffers_to_string(self->_buffer.data()));
      }
      // The next message would otherwise be added to this one: "a" and then "b" would be recorded
      // as "a" and "ab".
      self->_buffer.consume(self->_buffer.size());
      self->Read();
    });
  }
  void Write() {
    _ws.text(true);
    // The buffer points into the queued string, so it stays at the front until the write is done.
    // Adding to the back of a deque doesn't move it.
    _ws.async_write(asio::buffer(_out.front()),
                    [self = this->shared_from_this()](error_code ec, size_t) {
                      if (ec) return;
                      self->_out.pop_front();
                      if (!self->_out.empty()) self->Write();
                    });
  }

  NetTestServer::Impl* _impl;  // outlives every session: their handlers die with its io_context
  websocket::stream<Stream> _ws;
  beast::flat_buffer _buffer;
  std::deque<std::string> _out;
};

// One connection, whose requests are handled strictly in turn: the next read starts after the
// reply is written. Only the pending handler owns the session, so it ends, and its socket closes,
// when no further operation is started.
template <class Stream>
class HttpSession final : public std::enable_shared_from_this<HttpSession<Stream>> {
 public:
  HttpSession(NetTestServer::Impl* impl, Stream&& stream, int id)
      : _impl(impl), _stream(std::move(stream)), _id(id) {}

  void Read() {
    // Each request starts from an empty message, so nothing of the previous one remains. The
    // buffer is kept, as it may already hold bytes of the next request.
    _req = {};
    http::async_read(_stream, _buffer, _req,
                     [self = this->shared_from_this()](error_code ec, size_t) {
                       if (ec) return;
                       self->Handle();
                     });
  }

 private:
  void Handle() {
    if (websocket::is_upgrade(_req)) {
      {
        std::lock_guard lock(_impl->owner->mutex);
        platform::HttpHeaders h;
        for (auto& f : _req) h.emplace_back(std::string(f.name_string()), std::string(f.value()));
        _impl->owner->upgrades.push_back(std::move(h));
      }
      // The stream moves into the new session, so this one must not use it again and returns
      // without another read.
      auto ws = std::make_shared<WsSession<Stream>>(_impl, std::move(_stream));
      ws->Run(std::move(_req));
      return;
    }
    NetTestServer::Request r;
    r.method = std::string(_req.method_string());
    r.target = std::string(_req.target());
    for (auto& f : _req)
      r.headers.emplace_back(std::string(f.name_string()), std::string(f.value()));
    r.body = _req.body();
    r.connection = _id;
    NetTestServer::Handler handler;
    {
      std::lock_guard lock(_impl->owner->mutex);
      _impl->owner->requests.push_back(r);
      // The handler is copied under the lock and called outside it, so it may itself call Requests
      // or SetHandler without a deadlock.
      handler = _impl->owner->handler;
    }
    NetTestServer::Reply reply;
    // Runs on the server thread, so a slow handler holds up every connection. It must not call
    // Push, OpenSockets, CloseSockets or DropSockets, which wait for this same thread.
    if (handler)
      reply = handler(r);
    else
      reply.body = "{}";
    auto& sock = beast::get_lowest_layer(_stream).socket();
    if (reply.action == NetTestServer::Reply::Action::Reset) {
      error_code ignored;
      sock.set_option(asio::socket_base::linger(true, 0), ignored);
      sock.close(ignored);
      return;
    }
    if (reply.action == NetTestServer::Reply::Action::Hang) {
      // Held by its pending read until the client gives up.
      http::async_read(_stream, _buffer, _req,
                       [self = this->shared_from_this()](error_code, size_t) {});
      return;
    }
    _res = {};
    _res.result(static_cast<unsigned>(reply.status));
    _res.version(11);
    // Setting a field replaces an earlier one of that name, so of a repeated reply header only the
    // last value is sent.
    for (auto& [k, v] : reply.headers) _res.set(k, v);
    _res.body() = reply.body;
    // The connection stays open only if both the reply and the client's request allow it. This
    // follows the version, which decides how that is written in the headers.
    _res.keep_alive(!reply.close && _req.keep_alive());
    // The headers still promise keep-alive, so the client learns of the closing only from the
    // connection itself.
    _closeSilently = reply.closeSilently;
    // Derives the length header from the body, so the body must be set before.
    _res.prepare_payload();
    // The response is a member because the write refers to it until it completes.
    http::async_write(_stream, _res, [self = this->shared_from_this()](error_code ec, size_t) {
      if (ec) return;
      if (!self->_res.keep_alive() || self->_closeSilently) {
        error_code ignored;
        beast::get_lowest_layer(self->_stream)
            .socket()
            .shutdown(tcp::socket::shutdown_both, ignored);
        return;
      }
      self->Read();
    });
  }

  NetTestServer::Impl* _impl;
  Stream _stream;
  int _id;
  beast::flat_buffer _buffer;
  http::request<http::string_body> _req;
  http::response<http::string_body> _res;
  bool _closeSilently = false;
};

}  // namespace

// Each accepted connection sets up the next accept, without waiting for a TLS handshake to finish.
// An error, as when the acceptor is closed, ends the chain.
void NetTestServer::Impl::Accept() {
  acceptor.async_accept([self = this](error_code ec, tcp::socket socket) {
    if (ec) return;
    // Numbers start at 1 and are given before the handshake, so a connection whose handshake fails
    // is counted too.
    int id = ++self->owner->_connections;
    if (self->tls) {
      // Shared so that the handler can keep the stream alive during the handshake, then move it
      // into the session.
      auto stream = std::make_shared<beast::ssl_stream<beast::tcp_stream>>(
          beast::tcp_stream(std::move(socket)), *self->tls);
      stream->async_handshake(ssl::stream_base::server, [self, stream, id](error_code ec2) {
        if (ec2) return;
        std::make_shared<HttpSession<beast::ssl_stream<beast::tcp_stream>>>(self,
                                                                            std::move(*stream), id)
            ->Read();
      });
    } else {
      std::make_shared<HttpSession<beast::tcp_stream>>(self, beast::tcp_stream(std::move(socket)),
                                                       id)
          ->Read();
    }
    self->Accept();
  });
}

NetTestServer::NetTestServer(bool tls) : _impl(std::make_shared<Impl>()) {
  _impl->owner = this;
  if (tls) {
    auto [cert, key] = MakeCertificate();
    _certPem = cert;
    _impl->tls.emplace(ssl::context::tls_server);
    _impl->tls->use_certificate_chain(asio::buffer(cert));
    _impl->tls->use_private_key(asio::buffer(key), ssl::context::pem);
  }
  // Port 0 lets the system pick a free port, so several servers can run side by side; the number
  // is read back after binding.
  tcp::endpoint ep(asio::ip::make_address("127.0.0.1"), 0);
  _impl->acceptor.open(ep.protocol());
  _impl->acceptor.set_option(asio::socket_base::reuse_address(true));
  _impl->acceptor.bind(ep);
  _impl->acceptor.listen();
  _port = _impl->acceptor.local_endpoint().port();
  // The first accept must be pending before the thread starts, because run returns at once when
  // there is no work.
  _impl->Accept();
  _thread = std::thread([impl = _impl.get()] { impl->io.run(); });
}

NetTestServer::~NetTestServer() {
  // Sockets and acceptor are closed on the server thread, the only one that may touch them while
  // it runs.
  asio::post(_impl->io, [impl = _impl.get()] {
    error_code ignored;
    impl->acceptor.close(ignored);
    auto copy = impl->sockets;
    for (auto& s : copy) s->Drop();
    impl->io.stop();
  });
  // From here on this thread alone uses the io_context.
  _thread.join();
  // Pending handlers hold the server state that owns the io_context: run their aborted
  // completions so that the cycle breaks and nothing leaks.
  _impl->io.restart();
  // Returns as soon as no work is left; 200 ms is only the upper limit.
  _impl->io.run_for(std::chrono::milliseconds(200));
  _impl->sockets.clear();
}

std::string NetTestServer::BaseUrl() const {
  return std::string(_impl->tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(_port);
}

std::string NetTestServer::WsUrl(const std::string& path) const {
  return std::string(_impl->tls ? "wss" : "ws") + "://127.0.0.1:" + std::to_string(_port) + path;
}

// Takes effect from the next request: one already being answered uses its own copy.
void NetTestServer::SetHandler(Handler h) {
  std::lock_guard lock(mutex);
  handler = std::move(h);
}

std::vector<NetTestServer::Request> NetTestServer::Requests() const {
  // The list is copied under the lock, since the server thread may add to it while the caller
  // reads.
  std::lock_guard lock(mutex);
  return requests;
}

std::vector<platform::HttpHeaders> NetTestServer::UpgradeHeaders() const {
  std::lock_guard lock(mutex);
  return upgrades;
}

std::vector<std::string> NetTestServer::ReceivedFrames() const {
  std::lock_guard lock(mutex);
  return frames;
}

namespace {
// Runs fn on the server thread and waits for its result. The task refers to locals of this call,
// which stay valid because get blocks until the value is set. Calling it from the server thread
// would wait for ever.
template <class F>
auto OnServer(asio::io_context& io, F fn) {
  std::promise<decltype(fn())> p;
  auto f = p.get_future();
  asio::post(io, [&] {
    if constexpr (std::is_void_v<decltype(fn())>) {
      fn();
      p.set_value();
    } else {
      p.set_value(fn());
    }
  });
  return f.get();
}
}  // namespace

int NetTestServer::OpenSockets() const {
  return OnServer(_impl->io, [&] { return static_cast<int>(_impl->sockets.size()); });
}

// Returns once the text is queued on each open socket, which may be before it is sent.
void NetTestServer::Push(const std::string& text) {
  OnServer(_impl->io, [&] {
    for (auto& s : _impl->sockets) s->Push(text);
  });
}

void NetTestServer::CloseSockets(int code, const std::string& reason) {
  OnServer(_impl->io, [&] {
    // Close doesn't change the set during the call, so no copy is needed here, unlike in
    // DropSockets.
    for (auto& s : _impl->sockets) s->Close(code, reason);
  });
}

void NetTestServer::DropSockets() {
  OnServer(_impl->io, [&] {
    // Drop erases from the set, which would break a loop over the set itself.
    auto copy = _impl->sockets;
    for (auto& s : copy) s->Drop();
  });
}

bool RunIoUntil(asio::io_context& io, const std::function<bool()>& pred, double limitSeconds) {
  auto until = std::chrono::steady_clock::now() +
               std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                   std::chrono::duration<double>(limitSeconds));
  // The condition is tested before the time, so one that already holds succeeds without running
  // anything, and the last slice still counts.
  while (!pred()) {
    if (std::chrono::steady_clock::now() > until) return false;
    // A context that ran out of work stays stopped, and run_for would do nothing without a
    // restart.
    io.restart();
    io.run_for(std::chrono::milliseconds(2));
  }
  return true;
}

namespace {
bool SameName(const std::string& a, const std::string& b) {
  // The sizes are compared first because the comparison reads as many characters of b as a has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // tolower is undefined for negative values, which a plain char may hold.
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}
}  // namespace

// When a name occurs more than once, the first value is returned.
std::string HeaderValue(const platform::HttpHeaders& headers, const std::string& name) {
  for (auto& [k, v] : headers)
    if (SameName(k, name)) return v;
  return {};
}

// Gives one position for each name, in the order asked: for the headers Host, Accept the names
// accept, cookie, host give 1, -1, 0.
std::vector<int> HeaderPositions(const platform::HttpHeaders& headers,
                                 const std::vector<std::string>& names) {
  std::vector<int> out;
  for (auto& n : names) {
    int pos = -1;
    for (size_t i = 0; i < headers.size(); ++i)
      if (SameName(headers[i].first, n)) {
        pos = static_cast<int>(i);
        break;
      }
    out.push_back(pos);
  }
  return out;
}

}  // namespace nettest
