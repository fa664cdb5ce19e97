/*
 * Answers HTTP-style requests and feeds push sockets through plain calls on the caller's thread.
 * Handle records a request, lets a fault rule decide its fate, and otherwise passes it to
 * Dispatch, which translates it for the API and delivers the resulting pushes. Sockets are map
 * entries keyed by id; opening and closing them also keeps the connection count in the user's
 * state. Frames go out through Deliver, whose handlers may call back into this object while it
 * runs.
 */
#include "devtools/server/InProcessServer.h"

#include <strings.h>

#include <boost/beast/http/verb.hpp>

#include "devtools/server/DefaultGameRules.h"
#include "devtools/server/JsonUtil.h"
#include "devtools/server/SeedState.h"
#include "devtools/server/WireRequest.h"

namespace devserver {

namespace {
// Header names match without regard to case and the first match wins; a missing header looks the
// same as an empty one.
std::string HeaderOf(const InProcessServer::Headers& headers, const char* name) {
  for (const auto& [key, value] : headers)
    if (strcasecmp(key.c_str(), name) == 0) return value;
  return {};
}
}  // namespace

InProcessServer::InProcessServer(ServerSettings settings)
    : _settings(std::move(settings)), _api(_state, _settings, _rules) {
  if (_settings.defaultGameRules) _rules = DefaultGameRules();
  SeedState(_state, _settings);
  _api.SetBaseUrl(kBaseUrl);
}

std::vector<PlayerCredentials> InProcessServer::Players() const {
  std::vector<PlayerCredentials> out;
  for (const auto& [id, user] : _state.Users())
    out.push_back({user.id, user.name, user.token, user.deviceId});
  return out;
}

void InProcessServer::Record(const std::string& method, const std::string& target,
                             const Headers& headers, const std::string& body) {
  if (!_settings.recordRequests) return;
  RecordedRequest request{method, target, headers, body};
  // As the loopback server records: the token is never kept, only whose it was.
  for (auto& [name, value] : request.headers) {
    // The user is looked up before the value is overwritten, since the token is the only link to
    // them. An unknown token is redacted too, but leaves userId unset.
    if (strcasecmp(name.c_str(), "Authorization") != 0) continue;
    auto token = BearerToken(value);
    if (const User* user = token ? _state.FindUserByToken(*token) : nullptr)
      request.userId = user->id;
    value = RecordedRequest::kRedacted;
  }
  // The oldest entries make room: with a recordLimit of 2, a third request drops the first.
  _recorded.push_back(std::move(request));
  while (_recorded.size() > _settings.recordLimit) _recorded.pop_front();
}

InProcessServer::Outcome InProcessServer::Handle(const std::string& method,
                                                 const std::string& target, const Headers& headers,
                                                 const std::string& body) {
  // Recording comes before the fault check, so requests that are reset, held or refused by a fault
  // are recorded as well.
  Record(method, target, headers, body);
  Outcome out;
  std::optional<FaultAction> fault = _faults.TakeRequestFault(method, TargetPath(target));
  if (fault && fault->kind == FaultKind::Reset) {
    out.kind = Outcome::Kind::Reset;
    return out;
  }
  if (fault && fault->kind == FaultKind::Timeout) {
    out.kind = Outcome::Kind::Held;
    return out;
  }
  // The fault is taken here and the request is not yet handled: its effects on the state happen
  // when the caller passes it to Dispatch after the delay.
  if (fault && fault->kind == FaultKind::Delay) {
    out.kind = Outcome::Kind::Deferred;
    out.delay = fault->delay;
    return out;
  }
  if (fault && fault->kind == FaultKind::Status) {
    ApiReply reply = ErrorReply(fault->status, "injected fault");
    out.status = reply.status;
    out.body = Dump(reply.body);
    out.headers = reply.headers;
    return out;
  }
  return Dispatch(method, target, headers, body);
}

InProcessServer::Outcome InProcessServer::Dispatch(const std::string& method,
                                                   const std::string& target,
                                                   const Headers& headers,
                                                   const std::string& body) {
  ApiRequest request;
  request.method = boost::beast::http::string_to_verb(method);
  request.target = target;
  request.authorization = HeaderOf(headers, "Authorization");
  request.deviceId = HeaderOf(headers, "X-Device-Id");
  request.requestKey = HeaderOf(headers, "Idempotency-Key");
  request.acceptLanguage = HeaderOf(headers, "Accept-Language");
  request.body = body;
  ApiReply reply = _api.Handle(request);
  // Frame handlers run here, before the caller has the answer to the request that caused the
  // pushes.
  Deliver(reply.pushes);
  Outcome out;
  out.status = reply.status;
  // A reply without a body becomes an empty object, where Dump would give the text "null".
  out.body = reply.body.is_null() ? "{}" : Dump(reply.body);
  out.headers = reply.headers;
  return out;
}

int InProcessServer::OpenSocket(const Headers& upgrade,
                                std::function<void(const std::string&)> onFrame,
                                std::function<void()> onClosed, unsigned& refusal) {
  // Checked in order: injected refusal, credentials, then library id. `refusal` is written only
  // when 0 is returned.
  if (auto refused = _faults.TakeUpgradeRefusal()) {
    refusal = *refused;
    return 0;
  }
  ApiReply refused;
  User* user = _api.Authenticate(HeaderOf(upgrade, "Authorization"),
                                 HeaderOf(upgrade, "X-Device-Id"), refused);
  if (!user) {
    refusal = refused.status;
    return 0;
  }
  if (HeaderOf(upgrade, "X-App-Library-Id") != _settings.appLibraryId) {
    refusal = 403;
    return 0;
  }
  // Ids start at 1, which leaves 0 free to mean refused.
  const int id = _nextSocket++;
  const int userId = user->id;
  _sockets[id] = Socket{userId, std::move(onFrame), std::move(onClosed)};
  // The socket is registered first, so it can receive the update about its own opening; onFrame
  // may therefore run before the caller knows the id. A second socket of the same user raises the
  // count to 2 and announces nothing.
  if (++user->connections == 1) Deliver(_api.ConnectionChanged(userId));
  return id;
}

void InProcessServer::SocketClosed(int socketId) {
  auto it = _sockets.find(socketId);
  // A repeated close stops here, so the user's connection count is not lowered twice.
  if (it == _sockets.end()) return;
  const int userId = it->second.userId;
  // Erased before Deliver, so the closing socket gets no frame about its own closing. With two
  // sockets open, the first close (2 to 1) is silent and the second (1 to 0) is announced.
  _sockets.erase(it);
  User* user = _state.FindUser(userId);
  if (user && --user->connections == 0) Deliver(_api.ConnectionChanged(userId));
}

void InProcessServer::CloseSocketsOf(int userId) {
  std::vector<int> ids;
  for (const auto& [id, socket] : _sockets)
    if (socket.userId == userId) ids.push_back(id);
  for (int id : ids) {
    auto it = _sockets.find(id);
    // Closing an earlier socket can push frames, and their handlers may already have closed this
    // one.
    if (it == _sockets.end()) continue;
    // Copied because SocketClosed erases the entry; the callback then runs with the bookkeeping
    // finished.
    auto onClosed = it->second.onClosed;
    SocketClosed(id);
    if (onClosed) onClosed();
  }
}

int InProcessServer::OpenSockets(int userId) const {
  int count = 0;
  for (const auto& [id, socket] : _sockets)
    if (socket.userId == userId) ++count;
  return count;
}

std::vector<CommandRecord> InProcessServer::Commands(int sessionId) const {
  auto it = _state.Sessions().find(sessionId);
  const Session* s = it == _state.Sessions().end() ? nullptr : &it->second;
  return s ? std::vector<CommandRecord>(s->commands.begin(), s->commands.end())
           : std::vector<CommandRecord>{};
}

nlohmann::json InProcessServer::GameRecord(int sessionId, const std::string& family) const {
  auto found = _state.Sessions().find(sessionId);
  if (found == _state.Sessions().end()) return nlohmann::json();
  const Session* session = &found->second;
  auto it = session->records.find(family);
  return it == session->records.end() ? nlohmann::json() : it->second;
}

void InProcessServer::Tick() { Deliver(_api.Tick()); }

void InProcessServer::Deliver(const std::vector<Push>& pushes) {
  for (const Push& push : pushes)
    for (int userId : push.userIds) {
      // The ids are a snapshot, so a socket that a handler opens for this user misses the current
      // frame.
      std::vector<int> ids;
      for (const auto& [id, socket] : _sockets)
        if (socket.userId == userId) ids.push_back(id);
      for (int id : ids) {
        if (_faults.TakePushDrop(userId, push.channel)) continue;
        auto it = _sockets.find(id);
        // A frame handler may close sockets.
        if (it != _sockets.end() && it->second.onFrame) it->second.onFrame(*push.frame);
      }
    }
}

}  // namespace devserver
