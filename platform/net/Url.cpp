/*
 * Splits an address into scheme, host, port and request target, rejecting malformed input instead
 * of repairing it. Parse works left to right: scheme, then authority up to the first slash,
 * question mark or hash, then the tail. The other methods rebuild strings from those parts or
 * classify the host, and rely on Parse having stripped IPv6 brackets and filled in the port.
 */
#include "platform/net/Url.h"

#include <algorithm>
#include <boost/asio/ip/address.hpp>
#include <cctype>
#include <charconv>

namespace platform {

namespace {
uint16_t DefaultPort(std::string_view scheme) {
  return (scheme == "https" || scheme == "wss") ? 443 : 80;
}

bool ValidHostChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_';
}

// Also catches the space (0x20), which would split an HTTP request line; bytes from 0x80 up pass.
bool HasControl(std::string_view s) {
  return std::any_of(s.begin(), s.end(), [](char c) {
    auto u = static_cast<unsigned char>(c);
    return u < 0x21 || u == 0x7f;
  });
}
}  // namespace

std::string Url::HostHeader() const {
  // A colon in the host can only mean IPv6, so the brackets return: ::1 on port 8080 gives
  // [::1]:8080.
  std::string h = host.find(':') != std::string::npos ? "[" + host + "]" : host;
  if (port != DefaultPort(scheme)) h += ":" + std::to_string(port);
  return h;
}

// The port is always written, so an address naming its default port gets the same key as one
// leaving it out.
std::string Url::Origin() const { return scheme + "://" + host + ":" + std::to_string(port); }

std::optional<Url> Url::Parse(std::string_view text) {
  size_t sep = text.find("://");
  if (sep == std::string_view::npos || sep == 0) return std::nullopt;
  Url url;
  url.scheme.assign(text.substr(0, sep));
  std::transform(url.scheme.begin(), url.scheme.end(), url.scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (!url.IsHttp() && !url.IsWebSocket()) return std::nullopt;

  std::string_view rest = text.substr(sep + 3);
  size_t end = rest.find_first_of("/?#");
  std::string_view authority = rest.substr(0, end);
  std::string_view tail = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
  if (authority.empty() || authority.find('@') != std::string_view::npos) return std::nullopt;
  if (HasControl(tail) || HasControl(authority)) return std::nullopt;

  std::string_view hostPart = authority;
  std::string_view portPart;
  // IPv6 hosts contain colons themselves, so the closing bracket, not a colon, marks where the
  // port may start.
  if (authority.front() == '[') {
    size_t close = authority.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    hostPart = authority.substr(1, close - 1);
    std::string_view after = authority.substr(close + 1);
    if (!after.empty()) {
      if (after.front() != ':') return std::nullopt;
      portPart = after.substr(1);
    }
    if (hostPart.empty() || !std::all_of(hostPart.begin(), hostPart.end(), [](char c) {
          return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.';
        }))
      return std::nullopt;
  } else {
    // With several colons the last one splits, and the rest fail the host check: a:b:80 is
    // rejected.
    size_t colon = authority.rfind(':');
    if (colon != std::string_view::npos) {
      hostPart = authority.substr(0, colon);
      portPart = authority.substr(colon + 1);
    }
    if (hostPart.empty() || !std::all_of(hostPart.begin(), hostPart.end(), ValidHostChar))
      return std::nullopt;
  }
  url.host.assign(hostPart);
  url.port = DefaultPort(url.scheme);
  // An empty port, as in "host:", keeps the scheme's default.
  if (!portPart.empty()) {
    unsigned value = 0;
    auto [p, ec] = std::from_chars(portPart.data(), portPart.data() + portPart.size(), value);
    // The whole text must be digits: 80x stops early, 0 and 70000 are out of range, and larger
    // numbers overflow into an error.
    if (ec != std::errc() || p != portPart.data() + portPart.size() || value == 0 || value > 65535)
      return std::nullopt;
    url.port = static_cast<uint16_t>(value);
  }
  // The fragment never goes on the wire.
  size_t hash = tail.find('#');
  if (hash != std::string_view::npos) tail = tail.substr(0, hash);
  url.target = tail.empty() ? "/" : std::string(tail);
  // A query directly after the host still needs a path: ?a=1#top loses its fragment and becomes
  // /?a=1.
  if (url.target.front() == '?') url.target.insert(url.target.begin(), '/');
  return url;
}

bool Url::IsLoopback() const {
  std::string lower = host;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (lower == "localhost") return true;
  boost::system::error_code ec;
  // Names are not resolved, so any name other than localhost fails to parse here and counts as not
  // loopback.
  auto address = boost::asio::ip::make_address(lower, ec);
  return !ec && address.is_loopback();
}

}  // namespace platform
