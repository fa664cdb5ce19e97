/*
 * Starts a fresh server before each test, stops it afterwards, and gives tests clients, sockets,
 * paths and sessions tied to its players. SetUp asks the virtual settings hook for its values, so
 * a derived fixture must have them in place before it calls the base SetUp. The port and player
 * list stored there feed the client and socket helpers, which therefore work only once it has
 * succeeded.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "devtools/server/GameServer.h"
#include "devtools/server/SettingsFile.h"
#include "support/DevServerTestClient.h"

namespace devserver::testing {

// A server on an ephemeral loopback port with its four dummy players and their clients.
class DevServerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    server = std::make_unique<GameServer>(Settings());
    port = server->Start(0);
    // Port 0 asks for a free port, so 0 coming back means failure; the fatal check then keeps the
    // test body from running.
    ASSERT_NE(port, 0) << server->LastError();
    players = server->Players();
    ASSERT_GE(players.size(), 4u);
  }
  void TearDown() override { server->Stop(); }
  virtual ServerSettings Settings() { return {}; }

  DevServerTestClient ClientFor(int index) {
    return DevServerTestClient(port, players[static_cast<std::size_t>(index)]);
  }
  std::unique_ptr<DevServerTestSocket> SocketFor(int index) {
    auto socket = std::make_unique<DevServerTestSocket>();
    // ASSERT cannot be used in a function that returns a value, so after a failed connect the
    // caller still receives the socket, unconnected.
    EXPECT_TRUE(socket->Connect(port, players[static_cast<std::size_t>(index)]));
    return socket;
  }

  static std::string RoomPath(int group = 1, int room = 1) {
    return "/v1/chat_groups/" + std::to_string(group) + "/chat_group_rooms/" + std::to_string(room);
  }
  static std::string SessionPath(int session, int group = 1, int room = 1) {
    return RoomPath(group, room) + "/chat_group_room_sessions/" + std::to_string(session);
  }

  // Players 0..count-1 join the party room; player 0 creates a session for all of them.
  int CreateSession(int count, int appId = 16) {
    nlohmann::json ids = nlohmann::json::array();
    for (int i = 0; i < count; ++i) {
      auto joined = ClientFor(i).Post(RoomPath() + "/chat_group_room_users", nullptr);
      EXPECT_EQ(joined.status, 200u) << joined.body;
      ids.push_back(players[static_cast<std::size_t>(i)].id);
    }
    auto created =
        ClientFor(0).Post(RoomPath() + "/chat_group_room_sessions",
                          {{"chat_group_room_session",
                            {{"app_type", "internal"}, {"app_id", appId}, {"user_ids", ids}}}});
    EXPECT_EQ(created.status, 200u) << created.body;
    return created.json["chat_group_room_session"].value("id", 0);
  }

  // A session of the one player alone.
  int CreateSessionOf(int index) {
    auto client = ClientFor(index);
    // The empty user_ids names nobody else, and unlike CreateSession no one is posted to the room
    // first.
    auto created = client.Post(
        RoomPath() + "/chat_group_room_sessions",
        {{"chat_group_room_session", {{"app_id", 9}, {"user_ids", nlohmann::json::array()}}}});
    EXPECT_EQ(created.status, 200u) << created.body;
    return created.json["chat_group_room_session"].value("id", 0);
  }

  static nlohmann::json Command(const std::string& channel, const nlohmann::json* message) {
    nlohmann::json payload = {{"identifier", {{"channel", channel}}}};
    // A null message leaves the key out instead of sending a JSON null.
    if (message) payload["message"] = *message;
    return {{"command", {{"payload", payload}}}};
  }

  std::unique_ptr<GameServer> server;
  uint16_t port = 0;
  std::vector<PlayerCredentials> players;
};

}  // namespace devserver::testing
