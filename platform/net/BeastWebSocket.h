#pragma once
#include <memory>

#include "platform/net/TlsOptions.h"
#include "platform/net/WebSocket.h"

namespace boost::asio {
class io_context;
namespace ssl {
class context;
}
}  // namespace boost::asio

namespace platform {

// WebSockets over Beast (ws and wss, certificates verified) on one io_context.
class BeastWebSocketFactory final : public WebSocketFactory {
 public:
  explicit BeastWebSocketFactory(boost::asio::io_context& io, TlsOptions tls = {});
  std::unique_ptr<WebSocket> Create(const std::string& url, WebSocketOptions options,
                                    WebSocketHandlers handlers) override;

 private:
  boost::asio::io_context& _io;
  TlsOptions _tlsOptions;
  // Made for the first wss socket (the system's certificates take long to read).
  std::shared_ptr<boost::asio::ssl::context> _tls;
};

}  // namespace platform
