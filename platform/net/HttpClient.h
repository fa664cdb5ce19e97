#pragma once
#include <functional>

#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResult.h"

namespace platform {

using HttpCallback = std::function<void(HttpResult)>;

// Sends HTTP requests; every callback runs exactly once, on the thread that polls the client's
// io_context (the main thread), never from inside Send.
class HttpClient {
 public:
  virtual ~HttpClient() = default;
  virtual void Send(HttpRequest request, HttpCallback onComplete) = 0;
};

}  // namespace platform
