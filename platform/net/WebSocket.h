#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/net/HttpRequest.h"

namespace platform {

enum class WebSocketState { Connecting, Open, Closing, Closed };
std::string_view WebSocketStateName(WebSocketState state);

struct WebSocketOptions {
  HttpHeaders headers;  // on the upgrade request, in this order
  double connectTimeoutSeconds = 60;
  // With pings on, a ping goes out after half of this much silence, and the socket fails
  // with a time-out when nothing at all arrives for this long.
  bool keepAlivePings = true;
  double idleTimeoutSeconds = 20;
};

// Socket events; all run on the thread that polls the io_context, never after the socket
// object is gone.
struct WebSocketHandlers {
  std::function<void()> onOpen;
  std::function<void(std::string_view text)> onMessage;  // text frames only
  std::function<void(int code, std::string_view reason)> onClosed;
  std::function<void(std::string_view error)> onError;
};

// One client WebSocket. Destroying it closes the connection without further events.
class WebSocket {
 public:
  virtual ~WebSocket() = default;
  virtual void Open() = 0;
  // Queues a text frame; false when the socket is not open.
  virtual bool Send(std::string text) = 0;
  virtual void Close(int code = 1000, std::string reason = {}) = 0;
  virtual WebSocketState State() const = 0;
  bool IsOpen() const { return State() == WebSocketState::Open; }
  // UNIX seconds of the last frame received, 0 before any.
  virtual double LastMessageReceived() const = 0;
};

class WebSocketFactory {
 public:
  virtual ~WebSocketFactory() = default;
  // Nothing for an address that is not a ws or wss URL.
  virtual std::unique_ptr<WebSocket> Create(const std::string& url, WebSocketOptions options,
                                            WebSocketHandlers handlers) = 0;
};

}  // namespace platform
