#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/realtime/RoomTypes.h"

namespace platform {

// What a transport reports; called on the main thread, from the world's I/O poll or from
// Poll(), never after the transport is gone.
struct RoomTransportHandlers {
  std::function<void()> onOpen;
  std::function<void(std::string frame)> onFrame;
  // The connection ended without a goodbye of the service: the transport's own cause.
  std::function<void(DisconnectCause cause)> onClosed;
};

// One connection to the room service, carrying whole frames in order.
class RoomTransport {
 public:
  virtual ~RoomTransport() = default;
  virtual void Open(RoomTransportHandlers handlers) = 0;
  // False when the connection is not open.
  virtual bool Send(std::string frame) = 0;
  // Frames sent between Hold and Flush may go out together, in order, at Flush.
  virtual void Hold() {}
  virtual void Flush() {}
  // Ends the connection after the frames sent so far; no further handler runs.
  virtual void Close() = 0;
  // Once per frame before the client reads its frames (the in-process hub delivers here).
  virtual void Poll() {}
};

class RoomTransportFactory {
 public:
  virtual ~RoomTransportFactory() = default;
  virtual std::unique_ptr<RoomTransport> Create() = 0;
};

}  // namespace platform
