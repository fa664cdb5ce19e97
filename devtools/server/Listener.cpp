/*
 * Opens a TCP acceptor and keeps one accept pending at a time, turning each accepted socket into a
 * tracked, started HttpConnection. Open must succeed before Run, and the listener must be owned by
 * a shared_ptr by then, because pending handlers keep it alive through shared_from_this. Close
 * ends the loop.
 */
#include "devtools/server/Listener.h"

#include "devtools/server/HttpConnection.h"
#include "devtools/server/ServerCore.h"

namespace devserver {

namespace net = boost::asio;
using tcp = boost::asio::ip::tcp;

Listener::Listener(ServerCore& core) : _core(core), _acceptor(core.Io()), _retry(core.Io()) {}

bool Listener::Open(const std::string& address, uint16_t port, std::string& error) {
  boost::system::error_code ec;
  auto ip = net::ip::make_address(address, ec);
  if (ec) {
    error = "bad address " + address + ": " + ec.message();
    return false;
  }
  tcp::endpoint endpoint(ip, port);
  // Reads the `ec` that the failed step just set, and closes with a separate code so that the
  // reason survives.
  auto fail = [&](const char* what) {
    error = std::string(what) + ": " + ec.message();
    boost::system::error_code ignored;
    _acceptor.close(ignored);
    return false;
  };
  if (_acceptor.open(endpoint.protocol(), ec)) return fail("open");
  // Has to be set before bind to have an effect on it.
  if (_acceptor.set_option(net::socket_base::reuse_address(true), ec)) return fail("reuse");
  if (_acceptor.bind(endpoint, ec)) return fail("bind");
  if (_acceptor.listen(net::socket_base::max_listen_connections, ec)) return fail("listen");
  return true;
}

// Gives the port actually bound, which matters when Open was given port 0 and the system chose
// one; 0 means there is no bound endpoint.
uint16_t Listener::Port() const {
  boost::system::error_code ec;
  auto endpoint = _acceptor.local_endpoint(ec);
  return ec ? 0 : endpoint.port();
}

void Listener::Run() { DoAccept(); }

void Listener::Close() {
  boost::system::error_code ec;
  _acceptor.close(ec);
  // Without this, a pending retry would keep the listener alive until its delay ran out.
  _retry.cancel();
}

void Listener::DoAccept() {
  _acceptor.async_accept(
      [self = shared_from_this()](boost::system::error_code ec, tcp::socket socket) {
        // An accept that completed just before Close can still arrive with success, so the open
        // state is checked too.
        if (ec == net::error::operation_aborted || !self->_acceptor.is_open()) return;
        if (ec) {
          self->_retry.expires_after(kRetryDelay);
          self->_retry.async_wait([self](boost::system::error_code waited) {
            if (!waited && self->_acceptor.is_open()) self->DoAccept();
          });
          return;
        }
        // During shutdown the accepted socket is dropped, and closes as the handler ends.
        if (!self->_core.ShuttingDown()) {
          boost::system::error_code ignored;
          socket.set_option(tcp::no_delay(true), ignored);
          auto connection = std::make_shared<HttpConnection>(std::move(socket), self->_core);
          self->_core.Track(connection);
          connection->Start();
        }
        self->DoAccept();
      });
}

}  // namespace devserver
