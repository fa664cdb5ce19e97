#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "DevServerFixture.h"

namespace devserver::testing {
namespace {

using namespace std::chrono_literals;

class DevServerPushSocket : public DevServerFixture {
 protected:
  ServerSettings Settings() override {
    ServerSettings s;
    s.pushIdleTimeout = 400ms;
    return s;
  }
  std::string CommandsOf(int sessionId) {
    return SessionPath(sessionId) + "/general_game/commands";
  }
};

TEST_F(DevServerPushSocket, AQuietSocketIsPingedAndStaysOpen) {
  int sessionId = CreateSession(2);
  DevServerTestSocket quiet(5s);
  ASSERT_TRUE(quiet.Connect(port, players[1]));
  // Nothing is said on the socket for several idle times; the client only answers pings.
  std::thread later([&] {
    std::this_thread::sleep_for(1200ms);
    nlohmann::json message = {{"late", true}};
    ClientFor(0).Post(CommandsOf(sessionId), Command("Late", &message));
  });
  auto frame = quiet.ReadChannelFrame();
  later.join();
  ASSERT_TRUE(frame) << "the socket was dropped for silence";
  EXPECT_EQ((*frame)["identifier"]["channel"], "Late");
}

TEST_F(DevServerPushSocket, ARefusedUpgradeChangesNoOnesPresence) {
  int sessionId = CreateSession(3);
  auto owner = SocketFor(0);
  ASSERT_TRUE(owner->ReadSystemFrame());  // the owner's own connection
  // Player 1's upgrade passes the server's checks but fails the handshake (no key).
  DevServerTestClient raw(port);
  auto refused = raw.SendRaw(
      "GET /websocket HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: Upgrade\r\n"
      "Upgrade: websocket\r\nSec-WebSocket-Version: 13\r\nAuthorization: Bearer " +
      players[1].token + "\r\nX-Device-Id: " + players[1].deviceId +
      "\r\nX-App-Library-Id: " + kDefaultAppLibraryId + "\r\n\r\n");
  EXPECT_GE(refused.status, 400u);

  nlohmann::json message = {{"after", "refusal"}};
  ASSERT_EQ(ClientFor(2).Post(CommandsOf(sessionId), Command("After", &message)).status, 200u);
  auto next = owner->ReadFrame();
  ASSERT_TRUE(next);
  auto frame = nlohmann::json::parse(*next);
  EXPECT_EQ(frame["identifier"]["channel"], "After") << "no session update came before: " << *next;
  EXPECT_EQ(server->OpenSockets(players[1].id), 0);
}

TEST_F(DevServerPushSocket, AMemberNamedInManySessionsStillConnects) {
  auto creator = ClientFor(0);
  creator.SetKeepAlive(true);
  nlohmann::json create = {
      {"chat_group_room_session", {{"app_id", 16}, {"user_ids", {players[1].id}}}}};
  ASSERT_EQ(ClientFor(1).Post(RoomPath() + "/chat_group_room_users", nullptr).status, 200u);
  ASSERT_EQ(creator.Post(RoomPath() + "/chat_group_room_users", nullptr).status, 200u);
  int created = 0;
  unsigned last = 200;
  for (; created < 5000; ++created) {
    last = creator.Post(RoomPath() + "/chat_group_room_sessions", create).status;
    if (last != 200) break;
  }
  EXPECT_EQ(last, 429u);
  EXPECT_EQ(created, 32) << "the bound per user";
  // A session of the creator alone is not bound.
  EXPECT_EQ(
      creator
          .Post(RoomPath() + "/chat_group_room_sessions",
                {{"chat_group_room_session", {{"app_id", 16}, {"user_ids", {players[0].id}}}}})
          .status,
      200u);

  auto named = SocketFor(1);
  int updates = 0;
  while (updates < created) {
    auto frame = named->ReadSystemFrame();
    ASSERT_TRUE(frame) << "the socket was closed after " << updates << " updates";
    ++updates;
  }
  EXPECT_EQ(server->OpenSockets(players[1].id), 1);
  // Closing one lets the creator open another.
  ASSERT_EQ(creator.Delete(SessionPath(1)).status, 200u);
  EXPECT_EQ(creator.Post(RoomPath() + "/chat_group_room_sessions", create).status, 200u);
}

}  // namespace
}  // namespace devserver::testing
