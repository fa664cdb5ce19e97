#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

enum class HttpMethod { Get, Head, Post, Put, Patch, Delete };

std::string_view HttpMethodName(HttpMethod method);

// Request headers in the order they go on the wire.
using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// One HTTP exchange as the clients send it.
struct HttpRequest {
  HttpMethod method = HttpMethod::Get;
  std::string url;
  HttpHeaders headers;
  std::string body;  // empty: no body
  bool keepAlive = true;
  bool followRedirects = false;  // up to 10, to http or https only; headers dropped across origins
  double connectTimeoutSeconds = 60;  // resolve, connect and TLS handshake
  double requestTimeoutSeconds = 60;  // sending the request and reading the whole response
};

}  // namespace platform
