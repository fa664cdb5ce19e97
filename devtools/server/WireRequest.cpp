/*
 * Converts between HTTP messages and the server's own types. Raw bytes become a Beast request in
 * ParseWireRequest, which the other functions turn into an ApiRequest for the API or a
 * RecordedRequest for tests; AppendJsonResponse writes the reply as text directly. The functions
 * share no state.
 */
#include "devtools/server/WireRequest.h"

#include <boost/asio/buffer.hpp>
#include <boost/beast/core/string.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/status.hpp>
#include <string>

namespace devserver {

namespace http = boost::beast::http;

// Without a '?' find gives npos and the whole target is returned; "/a?b=1" gives "/a". The view
// points into the caller's string.
std::string_view TargetPath(std::string_view target) { return target.substr(0, target.find('?')); }

ApiRequest ToApiRequest(const WireHttpRequest& request) {
  ApiRequest out;
  out.method = request.method();
  out.target = std::string(request.target());
  // Beast gives an empty value for a header that was not sent, so absent and empty look the same
  // from here on.
  out.authorization = std::string(request[http::field::authorization]);
  out.deviceId = std::string(request["X-Device-Id"]);
  out.body = request.body();
  out.requestKey = std::string(request["Idempotency-Key"]);
  out.acceptLanguage = std::string(request[http::field::accept_language]);
  return out;
}

ApiRequest ToApiRequest(WireHttpRequest&& request) {
  // The body is taken out first, so that the copying overload called below copies an empty string
  // instead of a large body. The named parameter is an lvalue, so that call does not come back
  // here.
  std::string body = std::move(request.body());
  request.body().clear();
  ApiRequest out = ToApiRequest(request);
  out.body = std::move(body);
  return out;
}

RecordedRequest ToRecorded(const WireHttpRequest& request) {
  RecordedRequest out;
  out.method = std::string(request.method_string());
  out.target = std::string(request.target());
  for (const auto& field : request) {
    // Repeated headers each keep their own entry. userId stays 0, as no token is looked up here.
    out.headers.emplace_back(std::string(field.name_string()), std::string(field.value()));
  }
  out.body = request.body();
  return out;
}

void AppendJsonResponse(std::string& out, unsigned status, unsigned version, bool keepAlive,
                        const std::vector<std::pair<std::string, std::string>>& headers,
                        std::string_view body) {
  std::vector<std::pair<std::string_view, std::string_view>> fields;
  fields.reserve(headers.size() + 4);
  fields.emplace_back("Server", "kestrona-devserver");
  fields.emplace_back("Content-Type", "application/json; charset=utf-8");
  for (const auto& header : headers) {
    // As Beast's set: the old field goes, the new one comes last.
    std::erase_if(fields, [&](const auto& f) {
      return boost::beast::iequals(boost::beast::string_view(f.first.data(), f.first.size()),
                                   header.first);
    });
    fields.emplace_back(header.first, header.second);
  }
  // HTTP/1.1 keeps the connection unless told; HTTP/1.0 closes it unless told.
  if (version >= 11 && !keepAlive) fields.emplace_back("Connection", "close");
  if (version < 11 && keepAlive) fields.emplace_back("Connection", "keep-alive");
  // The fields hold views, so the number needs a named string that lives until the loop below has
  // written it.
  std::string length = std::to_string(body.size());
  fields.emplace_back("Content-Length", length);

  auto reason = http::obsolete_reason(static_cast<http::status>(status));
  out.append("HTTP/");
  // The version is two digits in one number: 11 gives "1.1" and 10 gives "1.0".
  out.push_back(static_cast<char>('0' + version / 10));
  out.push_back('.');
  out.push_back(static_cast<char>('0' + version % 10));
  out.push_back(' ');
  out.append(std::to_string(status));
  out.push_back(' ');
  out.append(reason.data(), reason.size());
  out.append("\r\n");
  for (const auto& [name, value] : fields) {
    out.append(name);
    out.append(": ");
    out.append(value);
    out.append("\r\n");
  }
  out.append("\r\n");
  out.append(body);
}

std::optional<WireHttpRequest> ParseWireRequest(std::string_view bytes, std::size_t bodyLimit) {
  http::request_parser<http::string_body> parser;
  parser.header_limit(kHeaderLimit);
  parser.body_limit(bodyLimit);
  // Without eager, put stops after the header; with it, one call can go on into the body.
  parser.eager(true);
  boost::beast::error_code ec;
  std::size_t used = 0;
  while (used < bytes.size() && !parser.is_done()) {
    // put reports how much it consumed, and the unconsumed rest is offered again in the next
    // round. Exceeding a limit sets ec and so yields nullopt.
    std::size_t n = parser.put(boost::asio::buffer(bytes.data() + used, bytes.size() - used), ec);
    if (ec == http::error::need_more) break;
    if (ec) return std::nullopt;
    // No progress without an error would otherwise loop forever.
    if (n == 0) break;
    used += n;
  }
  if (!parser.is_done()) {
    // Tells the parser that no more bytes will come, so a message cut off in its header or body
    // ends as nullopt. Bytes after a complete message are ignored.
    parser.put_eof(ec);
    if (ec || !parser.is_done()) return std::nullopt;
  }
  return parser.release();
}

}  // namespace devserver
