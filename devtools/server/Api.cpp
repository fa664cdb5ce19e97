/*
 * Turns an HTTP request into a reply plus the pushes it causes. Handle splits the target,
 * authenticates the caller, parses the body and packs it all into a RequestScope, which Route
 * passes to the matching request class. Pushes gathered on the way are handed back to the caller,
 * not sent here; ConnectionChanged and Tick return theirs the same way. The base address feeds
 * both the websocket address and the records, so it is changed through SetBaseUrl.
 */
#include "devtools/server/Api.h"

#include <exception>

#include "devtools/server/GeneralGameRequests.h"
#include "devtools/server/JsonUtil.h"
#include "devtools/server/Membership.h"
#include "devtools/server/RoomRequests.h"
#include "devtools/server/RulesTicker.h"
#include "devtools/server/SessionRequests.h"

namespace devserver {

namespace http = boost::beast::http;

// Accepts plain decimal without sign or leading zero, so each id has one spelling: "0" and "42"
// pass, "042" does not. Nine digits at most, 999999999, keep the sum within a 32-bit int.
std::optional<int> ParseId(std::string_view text) {
  if (text.empty() || text.size() > 9) return std::nullopt;
  if (text.size() > 1 && text[0] == '0') return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// HTTP requires a 405 to name the permitted methods in Allow.
ApiReply MethodNotAllowed(std::string_view allowed) {
  ApiReply r = ErrorReply(405, "method not allowed");
  r.headers.emplace_back("Allow", std::string(allowed));
  return r;
}

ApiReply Ok(nlohmann::json body) {
  ApiReply r;
  r.body = std::move(body);
  return r;
}

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Returns false on a cut-off or non-hex escape, and `out` may then hold a partial result. "%41"
// becomes 'A', while "%4" is refused. '+' is a space only in queries; in a path it stays a plus.
bool Decode(std::string_view in, std::string& out, bool plusIsSpace) {
  out.clear();
  for (std::size_t i = 0; i < in.size(); ++i) {
    char c = in[i];
    if (c == '%') {
      if (i + 2 >= in.size()) return false;
      int hi = HexValue(in[i + 1]);
      int lo = HexValue(in[i + 2]);
      if (hi < 0 || lo < 0) return false;
      char decoded = static_cast<char>(hi * 16 + lo);
      // A NUL or slash smuggled into a segment would change what the path names.
      if (decoded == '\0' || decoded == '/') return false;
      out.push_back(decoded);
      i += 2;
    } else if (c == '+' && plusIsSpace) {
      out.push_back(' ');
    } else {
      out.push_back(c);
    }
  }
  return true;
}

std::string RawQuery(std::string_view target) {
  auto q = target.find('?');
  return q == std::string_view::npos ? std::string() : std::string(target.substr(q + 1));
}

}  // namespace

// The scheme matches in any letter case. A header no longer than "bearer " is refused, so a
// returned token is never empty. It is a view into the header and must not outlive it.
std::optional<std::string_view> BearerToken(std::string_view authorization) {
  constexpr std::string_view kScheme = "bearer ";
  if (authorization.size() <= kScheme.size()) return std::nullopt;
  for (std::size_t i = 0; i < kScheme.size(); ++i) {
    char c = authorization[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != kScheme[i]) return std::nullopt;
  }
  return authorization.substr(kScheme.size());
}

// Splits before decoding, so an escape cannot create a separator. On false the outputs may be half
// filled.
bool SplitTarget(std::string_view target, std::vector<std::string>& segments,
                 std::map<std::string, std::string>& query) {
  segments.clear();
  query.clear();
  if (target.empty() || target[0] != '/') return false;
  segments.reserve(12);  // the deepest game paths, without growing
  std::string_view path = target;
  std::string_view rest;
  if (auto q = target.find('?'); q != std::string_view::npos) {
    path = target.substr(0, q);
    rest = target.substr(q + 1);
  }
  std::size_t start = 1;
  // Empty segments are dropped: "/v1//users/" gives "v1" and "users". `start` moves past the slash
  // each round and ends the loop once it is beyond the path.
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view raw = path.substr(start, end - start);
    if (!raw.empty()) {
      std::string segment;
      if (!Decode(raw, segment, false)) return false;
      segments.push_back(std::move(segment));
    }
    start = end + 1;
  }
  while (!rest.empty()) {
    std::size_t amp = rest.find('&');
    std::string_view pair = rest.substr(0, amp);
    rest = amp == std::string_view::npos ? std::string_view{} : rest.substr(amp + 1);
    if (pair.empty()) continue;
    std::size_t eq = pair.find('=');
    std::string key, value;
    if (!Decode(pair.substr(0, eq), key, true)) return false;
    // A pair without '=' is kept with an empty value.
    if (eq != std::string_view::npos && !Decode(pair.substr(eq + 1), value, true)) return false;
    // A repeated key keeps its last value.
    query[key] = value;
  }
  return true;
}

bool SplitTarget(std::string_view target, TargetParts& parts) {
  return SplitTarget(target, parts.segments, parts.query);
}

Api::Api(ServerState& state, const ServerSettings& settings, const RulesList& rules)
    : _state(state), _settings(settings), _rules(rules), _records(state, "") {
  // Replaces the _records built in the initialiser list and sets the websocket address.
  SetBaseUrl("http://" + settings.bindAddress);
}

void Api::SetBaseUrl(std::string baseUrl) {
  _baseUrl = std::move(baseUrl);
  _websocketUrl = "ws" + _baseUrl.substr(_baseUrl.rfind("http", 0) == 0 ? 4 : 0) + kWebSocketPath;
  _records = Records(_state, _baseUrl);
}

// Returns the user, or null with `refusal` filled as a 401. Token and device id must both match,
// so a token sent from another device is refused.
User* Api::Authenticate(std::string_view authorization, std::string_view deviceId,
                        ApiReply& refusal) {
  auto refuse = [&](std::string_view why) -> User* {
    refusal = ErrorReply(401, why);
    refusal.headers.emplace_back("WWW-Authenticate", "Bearer");
    return nullptr;
  };
  auto token = BearerToken(authorization);
  if (!token) return refuse("missing bearer token");
  User* user = _state.FindUserByToken(*token);
  if (!user) return refuse("invalid token");
  if (deviceId.empty()) return refuse("missing device id");
  if (deviceId != user->deviceId) return refuse("device id does not match the token");
  return user;
}

std::vector<Push> Api::ConnectionChanged(int userId) {
  std::vector<Push> pushes;
  Membership(_state, _records, _rules, pushes).ConnectionChanged(userId);
  return pushes;
}

std::vector<Push> Api::Tick() {
  std::vector<Push> pushes;
  try {
    TickRules(_state, _records, _rules, pushes);
  } catch (const std::exception&) {
    // Rules that throw lose this tick, as a request that throws gets a 500.
  }
  return pushes;
}

ApiReply Api::Handle(const ApiRequest& request) {
  TargetParts target;
  if (!SplitTarget(request.target, target)) return ErrorReply(400, "malformed target");
  // Copies the request because the other overload moves fields out of it.
  return Handle(ApiRequest(request), std::move(target));
}

ApiReply Api::Handle(ApiRequest&& request, TargetParts target) {
  try {
    ApiReply refusal;
    // Comes before the body and the path are looked at, so a caller without a valid token gets 401
    // even for an unknown path.
    User* user = Authenticate(request.authorization, request.deviceId, refusal);
    if (!user) return refusal;
    std::optional<nlohmann::json> body;
    // An empty body is allowed and leaves `body` unset; anything else must be a JSON object.
    if (!request.body.empty()) {
      body = ParseBody(request.body);
      if (!body) return ErrorReply(400, "malformed JSON body");
      if (!body->is_object()) return ErrorReply(400, "the body must be a JSON object");
    }
    // The initialisers are positional and must keep the order of RequestScope's members.
    RequestScope scope{_state,
                       _records,
                       _rules,
                       _settings,
                       _websocketUrl,
                       *user,
                       request.method,
                       std::move(target.segments),
                       std::move(target.query),
                       std::move(body),
                       {},
                       RawQuery(request.target),
                       std::move(request.requestKey),
                       std::move(request.acceptLanguage)};
    ApiReply reply = Route(scope);
    // A refused request changes nothing, so it pushes nothing either.
    if (reply.status < 300) reply.pushes = std::move(scope.pushes);
    return reply;
  } catch (const std::exception& e) {
    return ErrorReply(500, std::string("internal error: ") + e.what());
  }
}

// Matches on the number of segments and their text. Only the websocket endpoint has its method
// checked here.
ApiReply Api::Route(RequestScope& scope) {
  const auto& s = scope.segments;
  if (s.size() == 1 && s[0] == "websocket_endpoint") {
    if (scope.method != http::verb::get) return MethodNotAllowed("GET");
    return Ok({{"endpoint", _websocketUrl}});
  }
  if (s.size() == 2 && (s[0] == "v1" || s[0] == "v2") && s[1] == "chat_groups") {
    return RoomRequests(scope).ChatGroups();
  }
  if (s.size() == 4 && s[0] == "v1" && s[1] == "users" && s[3] == "reset") {
    return RoomRequests(scope).ResetUser(s[2]);
  }
  // Takes any depth from four segments up; RoomRequests::Route sorts out the rest.
  if (s.size() >= 4 && s[0] == "v1" && s[1] == "chat_groups" && s[3] == "chat_group_rooms") {
    return RoomRequests(scope).Route();
  }
  return ErrorReply(404, "unknown path");
}

}  // namespace devserver
