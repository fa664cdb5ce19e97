#pragma once
#include <optional>
#include <string>

#include "platform/net/HttpRequest.h"

namespace platform {

// The final state of an exchange, as the game code tells failures apart.
enum class HttpOutcome {
  Finished,            // a response with a status arrived (any status)
  Error,               // transport error: refused, reset, TLS failure, bad address, ...
  Aborted,             // cancelled before it finished
  ConnectionTimedOut,  // no connection within the connect time-out
  TimedOut,            // connected, but the response did not arrive within the request time-out
};

struct HttpResponse {
  int status = 0;
  HttpHeaders headers;
  std::string body;
};

struct HttpResult {
  HttpOutcome outcome = HttpOutcome::Error;
  std::optional<HttpResponse> response;  // only when Finished
  std::string error;                     // what failed, for the log; empty when Finished

  bool Finished() const { return outcome == HttpOutcome::Finished && response.has_value(); }
  int Status() const { return response ? response->status : 0; }
};

}  // namespace platform
