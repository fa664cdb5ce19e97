#include "devtools/server/GameServer.h"

#include <pthread.h>

#include <algorithm>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <chrono>

#include "devtools/server/DefaultGameRules.h"
#include "devtools/server/Listener.h"
#include "devtools/server/PushWriters.h"
#include "devtools/server/Records.h"
#include "devtools/server/SeedState.h"
#include "devtools/server/SettingsFile.h"

namespace devserver {

namespace {

PlayerCredentials ToCredentials(const User& u) { return {u.id, u.name, u.token, u.deviceId}; }

}  // namespace

GameServer::GameServer(ServerSettings settings) : _settings(std::move(settings)) {
  if (_settings.defaultGameRules) _rules = DefaultGameRules();
  Seed();
}

GameServer::~GameServer() { Stop(); }

void GameServer::Seed() { SeedState(_state, _settings); }

bool GameServer::OnServerThread() const { return std::this_thread::get_id() == _threadId; }

void GameServer::Post(std::function<void()> task) const {
  boost::asio::post(*_io, std::move(task));
}

uint16_t GameServer::Start(uint16_t port) {
  std::lock_guard lock(_mutex);
  if (_io) return _port;
  _writers = std::make_unique<PushWriters>(_settings.pushThreads);
  _io = std::make_unique<boost::asio::io_context>(1);
  _core = std::make_unique<ServerCore>(*_io, *_writers, _settings, _state, _rules, _faults);
  _listener = std::make_shared<Listener>(*_core);
  if (!_listener->Open(_settings.bindAddress, port, _lastError)) {
    _listener.reset();
    _core.reset();
    _io.reset();
    _writers.reset();
    return 0;
  }
  _port = _listener->Port();
  std::string host = _settings.bindAddress.find(':') != std::string::npos
                         ? "[" + _settings.bindAddress + "]"
                         : _settings.bindAddress;
  _core->GetApi().SetBaseUrl("http://" + host + ":" + std::to_string(_port));
  _listener->Run();
  _core->StartTicking();
  std::promise<std::thread::id> started;
  auto id = started.get_future();
  std::promise<void> finished;
  _runFinished = finished.get_future();
  _thread = std::thread([this, &started, finished = std::move(finished)]() mutable {
    started.set_value(std::this_thread::get_id());
    pthread_setname_np(pthread_self(), "devserver");
    _io->run();
    finished.set_value();
  });
  _threadId = id.get();
  return _port;
}

void GameServer::Stop() {
  std::lock_guard lock(_mutex);
  if (!_io) return;
  Post([this] {
    _listener->Close();
    _core->Shutdown();
  });
  // Everything is closed, so run() returns once the cancelled handlers have run; anything that
  // would keep it going longer is cut short.
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  _runFinished.wait_until(until);
  _io->stop();
  _thread.join();
  _threadId = std::thread::id();
  // The sockets' closes go out on their own threads; then nothing runs any more.
  _writers->Stop(std::chrono::duration_cast<std::chrono::milliseconds>(
      std::max(until - std::chrono::steady_clock::now(), std::chrono::steady_clock::duration(0))));
  _listener.reset();
  // The core's tick timer belongs to the io_context's timer service: it goes first.
  _core.reset();
  _io.reset();  // destroys pending handlers and the sockets they hold
  _writers.reset();
  _port = 0;
}

bool GameServer::Running() const {
  std::lock_guard lock(_mutex);
  return _io != nullptr;
}

std::string GameServer::LastError() const {
  std::lock_guard lock(_mutex);
  return _lastError;
}

uint16_t GameServer::Port() const {
  std::lock_guard lock(_mutex);
  return _port;
}

std::string GameServer::BaseUrl() const {
  return RunOnServer([this] {
    return _core ? _core->GetApi().BaseUrl() : std::string("http://" + _settings.bindAddress);
  });
}

std::string GameServer::WebSocketUrl() const {
  return RunOnServer([this] { return _core ? _core->GetApi().WebSocketUrl() : std::string(); });
}

std::string GameServer::ContentUrl() const { return BaseUrl() + "/content"; }

std::vector<PlayerCredentials> GameServer::Players() const {
  return RunOnServer([this] {
    std::vector<PlayerCredentials> out;
    for (const auto& [id, user] : _state.Users()) out.push_back(ToCredentials(user));
    return out;
  });
}

PlayerCredentials GameServer::IssueUser(std::string name) {
  return RunOnServer([this, name = std::move(name)] {
    User& user = _state.AddUser(name);
    if (ChatGroup* party = _state.FindGroup(1)) party->userIds.push_back(user.id);
    return ToCredentials(user);
  });
}

bool GameServer::WriteSettingsFile(const std::string& path) const {
  return SettingsFile::Write(path, BaseUrl(), WebSocketUrl(), ContentUrl(), Players());
}

void GameServer::AddGameRules(std::shared_ptr<const GameRules> rules) {
  RunOnServer([this, rules = std::move(rules)] { _rules.push_back(rules); });
}

void GameServer::CloseSocketsOf(int userId, bool abrupt) {
  RunOnServer([this, userId, abrupt] {
    if (_core) _core->CloseSocketsOf(userId, abrupt);
  });
}

int GameServer::OpenSockets(int userId) const {
  return RunOnServer([this, userId] { return _core ? _core->OpenSockets(userId) : 0; });
}

int GameServer::OpenConnections() const {
  return RunOnServer([this] { return _core ? _core->OpenConnections() : 0; });
}

void GameServer::SetContentBytesPerSecond(std::size_t bytesPerSecond) {
  RunOnServer([this, bytesPerSecond] {
    _settings.contentBytesPerSecond = bytesPerSecond;
    if (_core) _core->SetContentBytesPerSecond(bytesPerSecond);
  });
}

ServerClock::TimePoint GameServer::Now() const {
  return RunOnServer([this] { return _state.Clock().Now(); });
}

void GameServer::SetClock(ServerClock::TimePoint time) {
  RunOnServer([this, time] {
    _state.Clock().Set(time);
    if (_core) _core->Tick();
  });
}

void GameServer::StepClock(ServerClock::Duration by) {
  RunOnServer([this, by] {
    _state.Clock().Step(by);
    if (_core) _core->Tick();
  });
}

void GameServer::UseWallClock() {
  RunOnServer([this] { _state.Clock().UseWallClock(); });
}

std::vector<CommandRecord> GameServer::Commands(int sessionId) const {
  return RunOnServer([this, sessionId] {
    const Session* s = _state.FindSession(sessionId);
    return s ? std::vector<CommandRecord>(s->commands.begin(), s->commands.end())
             : std::vector<CommandRecord>{};
  });
}

std::vector<MatchingRecord> GameServer::MatchingRecords(int sessionId) const {
  return RunOnServer([this, sessionId] {
    const Session* s = _state.FindSession(sessionId);
    return s ? std::vector<MatchingRecord>(s->matching.begin(), s->matching.end())
             : std::vector<MatchingRecord>{};
  });
}

nlohmann::json GameServer::GameRecord(int sessionId, const std::string& family) const {
  return RunOnServer([this, sessionId, family] {
    const Session* s = _state.FindSession(sessionId);
    if (!s) return nlohmann::json();
    auto it = s->records.find(family);
    return it == s->records.end() ? nlohmann::json() : it->second;
  });
}

void GameServer::RecordRequests(bool on) {
  RunOnServer([this, on] { _settings.recordRequests = on; });
}

std::vector<RecordedRequest> GameServer::RecordedRequests() const {
  return RunOnServer([this] {
    return _core ? std::vector<RecordedRequest>(_core->Recorded().begin(), _core->Recorded().end())
                 : std::vector<RecordedRequest>{};
  });
}

void GameServer::ClearRecordedRequests() {
  RunOnServer([this] {
    if (_core) _core->ClearRecorded();
  });
}

nlohmann::json GameServer::Snapshot() const {
  return RunOnServer([this] {
    Records records(_state, "");
    nlohmann::json groups = nlohmann::json::array();
    for (const auto& [id, g] : _state.Groups()) groups.push_back(records.GroupJson(g));
    nlohmann::json rooms = nlohmann::json::array();
    for (const auto& [id, r] : _state.Rooms()) rooms.push_back(records.RoomJson(r, {}));
    nlohmann::json sessions = nlohmann::json::array();
    for (const auto& [id, s] : _state.Sessions()) {
      nlohmann::json entry = records.SessionJson(s);
      entry["closed"] = s.closed;
      entry["records"] = s.records;
      entry["commands"] = s.commands.size();
      entry["matching"] = s.matching.size();
      sessions.push_back(std::move(entry));
    }
    return nlohmann::json{{"groups", groups}, {"rooms", rooms}, {"sessions", sessions}};
  });
}

}  // namespace devserver
