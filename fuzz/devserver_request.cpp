// Feeds raw bytes to the local game server's request parsing and API: whatever arrives, the
// server answers without crashing and never with an internal error.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "devtools/server/Api.h"
#include "devtools/server/ReadyRule.h"
#include "devtools/server/WireRequest.h"
#include "devtools/server/zorbek/ZorbekRules.h"

namespace {

// Two players with known credentials (the corpus uses them), a room and a running session.
void Seed(devserver::ServerState& state) {
  auto& a = state.AddUser("A", "fuzz-token-1", "fuzz-device-1");
  auto& b = state.AddUser("B", "fuzz-token-2", "fuzz-device-2");
  auto& group = state.AddGroup("G", "ChatGroup::Group", {a.id, b.id});
  auto& room = state.AddRoom(group.id, "R");
  state.JoinRoom(room, a.id);
  state.CreateSession(room, a.id, 16, "internal", {b.id});
  // Session 2: the barrel game, whose commands its own rules judge.
  state.CreateSession(room, a.id, 14, "internal", {b.id});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  devserver::ServerSettings settings;
  settings.bodyLimit = 64 * 1024;
  auto request = devserver::ParseWireRequest(bytes, settings.bodyLimit);
  if (!request) return 0;
  devserver::ServerState state;
  Seed(state);
  devserver::RulesList rules{std::make_shared<devserver::ReadyGameRules>(
                                 "test_game", "TestGameReady", "TestGameUsersUpdated"),
                             std::make_shared<devserver::zorbek::ZorbekRules>()};
  devserver::Api api(state, settings, rules);
  api.SetBaseUrl("http://127.0.0.1:1");
  auto reply = api.Handle(devserver::ToApiRequest(*request));
  if (reply.status >= 500 || reply.status < 200) std::abort();
  // A second request on the changed state, as a keep-alive connection would send it.
  reply = api.Handle(devserver::ToApiRequest(*request));
  if (reply.status >= 500 || reply.status < 200) std::abort();
  return 0;
}
