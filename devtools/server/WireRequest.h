#pragma once
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "devtools/server/ApiTypes.h"
#include "devtools/server/ServerCore.h"

namespace devserver {

// Beast's own string view, as the standard one.
inline std::string_view Sv(boost::beast::string_view s) { return {s.data(), s.size()}; }

using WireHttpRequest = boost::beast::http::request<boost::beast::http::string_body>;

ApiRequest ToApiRequest(const WireHttpRequest& request);
RecordedRequest ToRecorded(const WireHttpRequest& request);
// The path of a target, without its query.
std::string_view TargetPath(std::string_view target);

// Parses one request from raw bytes as the server's connections do: the same header and body
// limits. None when the bytes are not one complete, valid request.
std::optional<WireHttpRequest> ParseWireRequest(std::string_view bytes, std::size_t bodyLimit);

inline constexpr std::size_t kHeaderLimit = 16 * 1024;

}  // namespace devserver
