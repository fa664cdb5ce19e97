/*
 * Creates a world's network clients lazily and then keeps returning the same ones; a client set
 * beforehand is used instead.
 */
#include "platform/net/NetServices.h"

#include "engine/World.h"
#include "platform/net/BeastHttpClient.h"
#include "platform/net/BeastWebSocket.h"

namespace platform {

NetServices& NetServices::Of(engine::World& world) {
  auto& s = world.Service<NetServices>();
  // Http and WebSockets dereference this pointer when creating a client, so go through Of first.
  s._world = &world;
  return s;
}

HttpClient& NetServices::Http() {
  if (!_http) _http = std::make_shared<BeastHttpClient>(_world->Io(), _tls);
  return *_http;
}

WebSocketFactory& NetServices::WebSockets() {
  if (!_ws) _ws = std::make_shared<BeastWebSocketFactory>(_world->Io(), _tls);
  return *_ws;
}

}  // namespace platform
