#include "devtools/server/WireRequest.h"

#include <boost/asio/buffer.hpp>
#include <boost/beast/http/parser.hpp>

namespace devserver {

namespace http = boost::beast::http;

std::string_view TargetPath(std::string_view target) { return target.substr(0, target.find('?')); }

ApiRequest ToApiRequest(const WireHttpRequest& request) {
  ApiRequest out;
  out.method = request.method();
  out.target = std::string(request.target());
  out.authorization = std::string(request[http::field::authorization]);
  out.deviceId = std::string(request["X-Device-Id"]);
  out.body = request.body();
  out.requestKey = std::string(request["Idempotency-Key"]);
  out.acceptLanguage = std::string(request[http::field::accept_language]);
  return out;
}

RecordedRequest ToRecorded(const WireHttpRequest& request) {
  RecordedRequest out;
  out.method = std::string(request.method_string());
  out.target = std::string(request.target());
  for (const auto& field : request) {
    out.headers.emplace_back(std::string(field.name_string()), std::string(field.value()));
  }
  out.body = request.body();
  return out;
}

std::optional<WireHttpRequest> ParseWireRequest(std::string_view bytes, std::size_t bodyLimit) {
  http::request_parser<http::string_body> parser;
  parser.header_limit(kHeaderLimit);
  parser.body_limit(bodyLimit);
  parser.eager(true);
  boost::beast::error_code ec;
  std::size_t used = 0;
  while (used < bytes.size() && !parser.is_done()) {
    std::size_t n = parser.put(boost::asio::buffer(bytes.data() + used, bytes.size() - used), ec);
    if (ec == http::error::need_more) break;
    if (ec) return std::nullopt;
    if (n == 0) break;
    used += n;
  }
  if (!parser.is_done()) {
    parser.put_eof(ec);
    if (ec || !parser.is_done()) return std::nullopt;
  }
  return parser.release();
}

}  // namespace devserver
