#pragma once
#include <memory>

#include "platform/net/HttpClient.h"
#include "platform/net/TlsOptions.h"
#include "platform/net/WebSocket.h"

namespace engine {
class World;
}

namespace platform {

// The HTTP client and WebSocket factory of one world (player). Unless a test has put fakes in
// their place, the real Beast clients are made on first use, bound to the world's io_context.
class NetServices {
 public:
  static NetServices& Of(engine::World& world);

  HttpClient& Http();
  WebSocketFactory& WebSockets();

  void SetHttp(std::shared_ptr<HttpClient> client) { _http = std::move(client); }
  void SetWebSockets(std::shared_ptr<WebSocketFactory> factory) { _ws = std::move(factory); }
  // Applies to clients made after the call.
  void SetTls(TlsOptions tls) { _tls = std::move(tls); }

 private:
  engine::World* _world = nullptr;
  TlsOptions _tls;
  std::shared_ptr<HttpClient> _http;
  std::shared_ptr<WebSocketFactory> _ws;
};

}  // namespace platform
