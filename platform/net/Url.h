#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// An absolute http, https, ws or wss address split for the clients.
struct Url {
  std::string scheme;  // lower case
  std::string host;    // without brackets for IPv6
  uint16_t port = 0;   // the scheme's default when the address names none
  std::string target;  // path and query, "/" at least

  bool Secure() const { return scheme == "https" || scheme == "wss"; }
  bool IsHttp() const { return scheme == "http" || scheme == "https"; }
  bool IsWebSocket() const { return scheme == "ws" || scheme == "wss"; }
  // "host" or "host:port" when the port is not the scheme's default (the Host header).
  std::string HostHeader() const;
  // The host is this machine: "localhost", or an IPv4 127.x.x.x or IPv6 ::1 address.
  bool IsLoopback() const;
  // Connection pool key: scheme, host and port.
  std::string Origin() const;

  // Nothing for a malformed address, a scheme other than the four, or user info.
  static std::optional<Url> Parse(std::string_view text);
};

}  // namespace platform
