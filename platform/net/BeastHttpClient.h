#pragma once
#include <memory>

#include "platform/net/HttpClient.h"
#include "platform/net/TlsOptions.h"

namespace boost::asio {
class io_context;
}

namespace platform {

// HTTP/1.1 over Beast, on one io_context: ordered headers, connect and request time-outs,
// a keep-alive pool per origin, TLS that verifies the server's certificate and name.
class BeastHttpClient final : public HttpClient {
 public:
  explicit BeastHttpClient(boost::asio::io_context& io, TlsOptions tls = {});
  ~BeastHttpClient() override;
  BeastHttpClient(const BeastHttpClient&) = delete;
  BeastHttpClient& operator=(const BeastHttpClient&) = delete;

  void Send(HttpRequest request, HttpCallback onComplete) override;

  // Kept-alive connections waiting for reuse (tests of the pool).
  size_t IdleConnections() const;

  struct Impl;

 private:
  std::shared_ptr<Impl> _impl;
};

}  // namespace platform
