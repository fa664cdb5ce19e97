#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "platform/net/HttpClient.h"

namespace boost::asio {
class io_context;
}

namespace platform {

// In-process HTTP for tests: records every request and answers it from a responder or by
// hand. Answers are delivered through the io_context like the real client's.
class FakeHttpClient final : public HttpClient {
 public:
  // A result answers at once; nothing leaves the request pending for Complete().
  using Responder = std::function<std::optional<HttpResult>(const HttpRequest&)>;

  explicit FakeHttpClient(boost::asio::io_context& io) : _io(io) {}

  void Send(HttpRequest request, HttpCallback onComplete) override;

  void SetResponder(Responder responder) { _responder = std::move(responder); }
  const std::vector<HttpRequest>& Requests() const { return _requests; }
  // Requests still waiting for an answer, in sending order.
  size_t PendingCount() const;
  // Answers the oldest pending request.
  bool CompleteNext(HttpResult result);
  void Clear();

  static HttpResult Reply(int status, std::string body = {});
  static HttpResult Failure(HttpOutcome outcome = HttpOutcome::Error,
                            std::string error = "Connection refused");

 private:
  void Deliver(HttpCallback cb, HttpResult result);
  boost::asio::io_context& _io;
  Responder _responder;
  std::vector<HttpRequest> _requests;
  std::vector<HttpCallback> _pending;
};

}  // namespace platform
