#pragma once
// Binds a seat's world to the in-process local game server: its HTTP client asks the server
// directly and its push sockets are the server's own, with answers and frames delivered
// through the world's io_context as the real clients deliver them. No sockets, no I/O slices,
// and the server's clock follows the seats' manual clock, so a whole game runs in moments.
//
//   devserver::InProcessServer server;
//   testsupport::InProcessBinding::Bind(server, world);  // before the managers are created
#include <memory>

#include "devtools/server/InProcessServer.h"
#include "engine/World.h"

namespace testsupport {

struct InProcessBinding {
  // Sets the world's HTTP client and WebSocket factory to the server's.
  static void Bind(devserver::InProcessServer& server, engine::World& world);
};

}  // namespace testsupport
