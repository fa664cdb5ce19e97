#pragma once
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "devtools/server/ApiTypes.h"
#include "devtools/server/ServerCore.h"

namespace devserver {

// Beast's own string view, as the standard one.
inline std::string_view Sv(boost::beast::string_view s) { return {s.data(), s.size()}; }

using WireHttpRequest = boost::beast::http::request<boost::beast::http::string_body>;

ApiRequest ToApiRequest(const WireHttpRequest& request);
// The same, taking the request's body instead of copying it.
ApiRequest ToApiRequest(WireHttpRequest&& request);
RecordedRequest ToRecorded(const WireHttpRequest& request);
// The path of a target, without its query.
std::string_view TargetPath(std::string_view target);

// Parses one request from raw bytes as the server's connections do: the same header and body
// limits. None when the bytes are not one complete, valid request.
std::optional<WireHttpRequest> ParseWireRequest(std::string_view bytes, std::size_t bodyLimit);

// The server's HTTP answer with a JSON body, as text: the status line, "Server" and
// "Content-Type" (application/json), `headers` (one of the same name replaces it), the
// keep-alive rule of `version` and "Content-Length"; the same bytes Beast writes for that message.
void AppendJsonResponse(std::string& out, unsigned status, unsigned version, bool keepAlive,
                        const std::vector<std::pair<std::string, std::string>>& headers,
                        std::string_view body);

inline constexpr std::size_t kHeaderLimit = 16 * 1024;

}  // namespace devserver
