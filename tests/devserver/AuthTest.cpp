/*
 * Checks who the development server lets in, over plain HTTP and on the WebSocket upgrade. A
 * request needs a bearer token and a device id that belong to the same user, and the upgrade needs
 * the right library id as well. The last test issues a new user, signs in with it, and follows its
 * credentials through the settings file into a second server.
 */
#include <gtest/gtest.h>

#include "DevServerFixture.h"

namespace devserver::testing {
namespace {

namespace http = boost::beast::http;
using DevServerAuth = DevServerFixture;

// One client sends all the cases in turn, so a refusal must not keep a later valid pair from
// getting its 200.
TEST_F(DevServerAuth, RefusesRequestsWhoseTokenOrDeviceDoNotMatchAUser) {
  const auto& p = players[0];
  const auto& other = players[1];
  struct Case {
    const char* name;
    Headers headers;
    unsigned status;
  };
  // Most cases spoil one half of a valid pair. Dropping the token's first character shows that a
  // partial match is not enough, and another player's device shows that two known values must also
  // belong together. The last case expects the scheme name to be matched without regard to case,
  // as HTTP defines it.
  const Case cases[] = {
      {"no headers", {}, 401},
      {"token only", {{"Authorization", "Bearer " + p.token}}, 401},
      {"device only", {{"X-Device-Id", p.deviceId}}, 401},
      {"empty bearer", {{"Authorization", "Bearer "}, {"X-Device-Id", p.deviceId}}, 401},
      {"other scheme", {{"Authorization", "Basic " + p.token}, {"X-Device-Id", p.deviceId}}, 401},
      {"unknown token", {{"Authorization", "Bearer nope"}, {"X-Device-Id", p.deviceId}}, 401},
      {"token prefix",
       {{"Authorization", "Bearer " + p.token.substr(1)}, {"X-Device-Id", p.deviceId}},
       401},
      {"another's device",
       {{"Authorization", "Bearer " + p.token}, {"X-Device-Id", other.deviceId}},
       401},
      {"matching pair", {{"Authorization", "Bearer " + p.token}, {"X-Device-Id", p.deviceId}}, 200},
      {"lower-case scheme",
       {{"Authorization", "bearer " + p.token}, {"X-Device-Id", p.deviceId}},
       200},
  };
  DevServerTestClient client(port);
  for (const auto& c : cases) {
    auto r = client.Request(http::verb::get, "/websocket_endpoint", {}, c.headers, false);
    EXPECT_EQ(r.status, c.status) << c.name;
    // A 401 has to carry a WWW-Authenticate header naming the scheme, besides a readable error in
    // the body.
    if (c.status == 401) {
      EXPECT_FALSE(r.FirstError().empty()) << c.name;
      EXPECT_EQ(r.headers["www-authenticate"], "Bearer") << c.name;
    }
  }
}

TEST_F(DevServerAuth, EndpointNamesItsOwnSocketUrl) {
  auto r = ClientFor(0).Get("/websocket_endpoint");
  ASSERT_EQ(r.status, 200u);
  // The port differs from run to run, so the address is built from the running server's own port.
  EXPECT_EQ(r.json["endpoint"], "ws://127.0.0.1:" + std::to_string(port) + "/websocket");
  EXPECT_EQ(r.json["endpoint"], server->WebSocketUrl());
}

// The status tells which check failed: bad credentials give 401, while a valid player with a
// missing or foreign library id gets 403. Each spoiled copy of the player changes a single field.
TEST_F(DevServerAuth, ChecksTheUpgradeLikeEveryRequest) {
  PlayerCredentials wrongToken = players[0];
  wrongToken.token = "not-a-token";
  PlayerCredentials wrongDevice = players[0];
  wrongDevice.deviceId = players[1].deviceId;
  struct Case {
    const char* name;
    PlayerCredentials player;
    std::string libraryId;
    unsigned status;
  };
  const Case cases[] = {
      {"wrong token", wrongToken, kDefaultAppLibraryId, 401},
      {"wrong device", wrongDevice, kDefaultAppLibraryId, 401},
      {"no library id", players[0], "", 403},
      {"other library id", players[0], "someone-else", 403},
  };
  for (const auto& c : cases) {
    DevServerTestSocket socket;
    unsigned status = 0;
    EXPECT_FALSE(socket.Connect(port, c.player, c.libraryId, &status)) << c.name;
    EXPECT_EQ(status, c.status) << c.name;
  }
  // Refused upgrades must not be counted as open sockets. The valid one that follows gets 101,
  // Switching Protocols, and raises the count to 1.
  EXPECT_EQ(server->OpenSockets(players[0].id), 0);
  DevServerTestSocket socket;
  unsigned status = 0;
  EXPECT_TRUE(socket.Connect(port, players[0], kDefaultAppLibraryId, &status));
  EXPECT_EQ(status, 101u);
  EXPECT_EQ(server->OpenSockets(players[0].id), 1);
}

TEST_F(DevServerAuth, IssuedUsersAreAcceptedAndWrittenToTheSettingsFile) {
  // Issued while the server is running, and usable at once without a restart.
  PlayerCredentials issued = server->IssueUser("Guest");
  EXPECT_NE(issued.token, players[0].token);
  DevServerTestClient client(port);
  client.SignIn(issued);
  auto groups = client.Get("/v2/chat_groups?type=newer&offset=0");
  ASSERT_EQ(groups.status, 200u);
  EXPECT_EQ(groups.json["chat_groups"][0]["name"], "Kestrona Party");

  // The port in the name keeps servers that run side by side from writing to the same file.
  std::string path =
      std::string(std::getenv("KESTRONA_TEST_OUTPUT") ? std::getenv("KESTRONA_TEST_OUTPUT")
                                                      : "/tmp") +
      "/devserver-settings-" + std::to_string(port) + ".json";
  ASSERT_TRUE(server->WriteSettingsFile(path));
  auto read = SettingsFile::ReadPlayers(path);
  // The file holds the original players in their order, with the issued user added at the end.
  ASSERT_EQ(read.size(), players.size() + 1);
  EXPECT_EQ(read.back().token, issued.token);
  EXPECT_EQ(read.back().deviceId, issued.deviceId);
  EXPECT_EQ(read.front().id, players.front().id);
  std::filesystem::remove(path);

  // A server started from that file issues the same credentials again.
  ServerSettings again;
  again.players = read;
  // Never started: the credentials come from the settings it is built with, so Players() can be
  // asked straight away.
  GameServer restarted(again);
  auto reissued = restarted.Players();
  ASSERT_EQ(reissued.size(), read.size());
  for (std::size_t i = 0; i < read.size(); ++i) {
    EXPECT_EQ(reissued[i].id, read[i].id);
    EXPECT_EQ(reissued[i].token, read[i].token);
  }
}

}  // namespace
}  // namespace devserver::testing
