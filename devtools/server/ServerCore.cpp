/*
 * Ties the request handling to the live connections. Requests, ticks and changes in a user's
 * connection all yield pushes from the API, and Deliver queues them on the sockets of the users
 * they name. The socket map holds sockets from their upgrade on, while a user's connection count
 * covers just those that have opened. It also keeps the request log and holds back callbacks while
 * sockets are behind.
 */
#include "devtools/server/ServerCore.h"

#include <algorithm>

#include "devtools/server/HttpConnection.h"
#include "devtools/server/PushSocket.h"
#include "devtools/server/PushWriters.h"

namespace devserver {

ServerCore::ServerCore(boost::asio::io_context& io, PushWriters& writers, ServerSettings& settings,
                       ServerState& state, RulesList& rules, FaultInjector& faults)
    : _io(io),
      _writers(writers),
      _settings(settings),
      _state(state),
      _faults(faults),
      _api(state, settings, rules),
      _contentBytesPerSecond(settings.contentBytesPerSecond),
      _tickTimer(std::in_place, io) {}

// The timer fires once and is armed again after the tick, so ticks don't overlap and the interval
// runs from the end of one to the start of the next.
void ServerCore::StartTicking() {
  if (_shuttingDown || !_tickTimer) return;
  _tickTimer->expires_after(_settings.tickInterval);
  _tickTimer->async_wait([this](boost::system::error_code ec) {
    // Destroying the timer cancels a pending wait, but a handler that was already queued arrives
    // without an error. The flag stops that one.
    if (ec || _shuttingDown) return;
    Tick();
    StartTicking();
  });
}

void ServerCore::Tick() { Deliver(_api.Tick()); }

// The pushes are queued before the reply is returned. They stay in the reply, so a caller must not
// deliver them again.
ApiReply ServerCore::Handle(const ApiRequest& request) {
  ApiReply reply = _api.Handle(request);
  Deliver(reply.pushes);
  return reply;
}

ApiReply ServerCore::Handle(ApiRequest&& request, TargetParts target) {
  ApiReply reply = _api.Handle(std::move(request), std::move(target));
  Deliver(reply.pushes);
  return reply;
}

void ServerCore::Deliver(const std::vector<Push>& pushes) {
  const bool drops = _faults.HasPushDrops();
  for (const Push& push : pushes) {
    for (int userId : push.userIds) {
      auto it = _sockets.find(userId);
      if (it == _sockets.end()) continue;
      for (const auto& socket : it->second) {
        // Asked once per socket, not per push, so a user with two sockets can use up two drops.
        if (drops && _faults.TakePushDrop(userId, push.channel)) continue;
        _writers.Queue(socket, push.frame, push.updateOfSession);
      }
    }
  }
  _writers.Flush();
}

void ServerCore::SocketUpgrading(const std::shared_ptr<PushSocket>& socket) {
  _sockets[socket->UserId()].push_back(socket);
}

void ServerCore::SocketOpened(int userId) {
  User* user = _state.FindUser(userId);
  if (!user) return;
  // Only the first socket to open announces the user as connected; a second one merely raises the
  // count.
  if (++user->connections == 1) Deliver(_api.ConnectionChanged(user->id));
}

void ServerCore::SocketClosed(const PushSocket* socket, int userId, bool wasOpen) {
  auto it = _sockets.find(userId);
  if (it == _sockets.end()) return;
  auto& list = it->second;
  auto found =
      std::find_if(list.begin(), list.end(), [socket](const auto& s) { return s.get() == socket; });
  // A socket reported closed twice stops here, so the count goes down once.
  if (found == list.end()) return;
  list.erase(found);
  if (list.empty()) _sockets.erase(it);
  User* user = _state.FindUser(userId);
  // A socket that closed before it opened never raised the count and must not lower it.
  if (!user || _shuttingDown || !wasOpen) return;
  if (--user->connections == 0) Deliver(_api.ConnectionChanged(userId));
}

int ServerCore::OpenSockets(int userId) const {
  auto it = _sockets.find(userId);
  return it == _sockets.end() ? 0 : static_cast<int>(it->second.size());
}

void ServerCore::CloseSocketsOf(int userId, bool abrupt) {
  auto it = _sockets.find(userId);
  if (it == _sockets.end()) return;
  for (const auto& socket : it->second) _writers.Close(socket, abrupt);
}

// Calls must come in pairs for each socket, true and later false, or the count never returns to
// zero and the callbacks stay parked.
void ServerCore::SocketBehind(bool behind) {
  _behind += behind ? 1 : -1;
  if (_behind > 0 || _waitingForCatchUp.empty()) return;
  // Each may push enough to put a socket behind again; the rest then wait once more.
  auto waiting = std::move(_waitingForCatchUp);
  // A moved-from vector has no guaranteed content. The loop runs over the local list, so a
  // callback can call WhenCaughtUp and append here without upsetting it.
  _waitingForCatchUp.clear();
  for (auto& then : waiting) then();
}

void ServerCore::WhenCaughtUp(std::function<void()> then) {
  if (_behind == 0) return then();
  _waitingForCatchUp.push_back(std::move(then));
}

void ServerCore::Track(const std::shared_ptr<HttpConnection>& connection) {
  // Forget connections that are gone now and then, so the list stays small.
  if (_connections.size() >= 64) {
    std::erase_if(_connections, [](const auto& w) { return w.expired(); });
  }
  _connections.push_back(connection);
}

int ServerCore::OpenConnections() const {
  return static_cast<int>(std::count_if(_connections.begin(), _connections.end(),
                                        [](const auto& w) { return !w.expired(); }));
}

void ServerCore::Record(RecordedRequest request) {
  if (!_settings.recordRequests) return;
  std::size_t bytes = request.method.size() + request.target.size() + request.body.size();
  for (auto& [name, value] : request.headers) {
    if (boost::beast::iequals(name, "Authorization")) {
      auto token = BearerToken(value);
      // The user has to be found before the header is overwritten below, as the token is gone
      // afterwards. The size then counts the redacted text.
      if (const User* user = token ? _state.FindUserByToken(*token) : nullptr) {
        request.userId = user->id;
      }
      value = RecordedRequest::kRedacted;
    }
    bytes += name.size() + value.size();
  }
  // A request too big on its own is skipped, since the loop below would otherwise throw out the
  // whole log and then the request too.
  if (bytes > _settings.recordBytes) return;
  _recorded.push_back(std::move(request));
  _recordedSizes.push_back(bytes);
  _recordedBytes += bytes;
  // Drops the oldest first. With a limit of 1000 bytes and entries of 400 and 500, a new one of
  // 300 makes 1200, so the 400 goes and 800 remain. Both lists must shrink together to keep the
  // total right.
  while (_recorded.size() > _settings.recordLimit || _recordedBytes > _settings.recordBytes) {
    _recordedBytes -= _recordedSizes.front();
    _recordedSizes.pop_front();
    _recorded.pop_front();
  }
}

void ServerCore::ClearRecorded() {
  _recorded.clear();
  _recordedSizes.clear();
  _recordedBytes = 0;
}

void ServerCore::Shutdown() {
  // Set before anything closes, so that closing sockets announces nobody as gone and no tick is
  // armed again.
  _shuttingDown = true;
  _tickTimer.reset();
  _waitingForCatchUp.clear();
  for (auto& weak : _connections) {
    if (auto connection = weak.lock()) connection->Close();
  }
  _connections.clear();
  // Moved out first: a SocketClosed call during the loop then finds an empty map instead of
  // erasing from the list being walked. It no longer lowers the counts either, so they are zeroed
  // below.
  auto sockets = std::move(_sockets);
  _sockets.clear();
  for (auto& [userId, list] : sockets) {
    for (auto& socket : list) _writers.Close(socket, true);
  }
  for (const auto& [id, user] : _state.Users()) {
    if (User* u = _state.FindUser(id)) u->connections = 0;
  }
}

}  // namespace devserver
