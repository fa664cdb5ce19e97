/*
 * Checks injected faults as a client meets them: forced statuses, resets, silence, delays, refused
 * upgrades, lost pushes and closed sockets. A test queues a rule on the running server, sends
 * requests that use it up, and often sends one more that must be answered normally, which shows
 * that the rule has run out. Matching requests spend a rule's count, so an extra request in a test
 * shifts which one meets the fault. A client status of 0 means that no response came.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "DevServerFixture.h"

namespace devserver::testing {
namespace {

using namespace std::chrono_literals;
using DevServerFaults = DevServerFixture;

TEST_F(DevServerFaults, FailsTheNextRequestsOfAPathWithAStatus) {
  server->Faults().FailNext("/websocket_endpoint", 2, 503);
  auto client = ClientFor(0);
  EXPECT_EQ(client.Get("/websocket_endpoint").status, 503u);
  auto second = client.Get("/websocket_endpoint");
  EXPECT_EQ(second.status, 503u);
  EXPECT_EQ(second.FirstError(), "injected fault");
  EXPECT_EQ(client.Get("/websocket_endpoint").status, 200u);
  // The third request got through, so the count stays at the two that were failed.
  EXPECT_EQ(server->Faults().Applied(), 2);
}

TEST_F(DevServerFaults, RulesMatchThePathAsTheServerReadsIt) {
  int sessionId = CreateSession(2);
  server->Faults().FailNext("*/general_game/commands", 3, 503);
  auto client = ClientFor(0);
  std::string body = Command("X", nullptr).dump();
  std::string session = SessionPath(sessionId);
  // Three spellings of one path: %63 decodes to c, the double slash counts as one and the query is
  // ignored, so each target uses up one of the three failures.
  for (std::string target :
       {session + "/general_game/%63ommands", session + "//general_game/commands",
        session + "/general_game/commands?x=1"}) {
    EXPECT_EQ(client.Request(boost::beast::http::verb::post, target, body).status, 503u) << target;
  }
  // The fault answers in place of the command handler, so nothing is recorded.
  EXPECT_TRUE(server->Commands(sessionId).empty());
}

TEST_F(DevServerFaults, PatternsAndMethodsChooseTheRequests) {
  int sessionId = CreateSession(2);
  FaultRule rule;
  rule.pattern = "*/general_game/commands";
  rule.method = "POST";
  rule.status = 500;
  // The rule sets no count, yet the second post below succeeds: by default a rule applies once.
  server->Faults().Add(rule);
  auto client = ClientFor(0);
  // This request differs from the rule in both method and path, so it must leave the single
  // failure for the post.
  EXPECT_EQ(client.Get(SessionPath(sessionId) + "/general_game").status, 200u);
  auto failed =
      client.Post(SessionPath(sessionId) + "/general_game/commands", Command("X", nullptr));
  EXPECT_EQ(failed.status, 500u);
  EXPECT_TRUE(server->Commands(sessionId).empty()) << "a failed request changes nothing";
  EXPECT_EQ(
      client.Post(SessionPath(sessionId) + "/general_game/commands", Command("X", nullptr)).status,
      200u);
}

TEST_F(DevServerFaults, ResetsTheConnectionWithoutAnAnswer) {
  server->Faults().ResetNext("/websocket_endpoint", 3);
  auto client = ClientFor(0);
  for (int i = 0; i < 3; ++i) {
    auto r = client.Get("/websocket_endpoint");
    EXPECT_EQ(r.status, 0u);
    // A reset leaves an error text beside status 0, and the same client object can still make the
    // fourth request.
    EXPECT_FALSE(r.error.empty());
  }
  EXPECT_EQ(client.Get("/websocket_endpoint").status, 200u);
}

TEST_F(DevServerFaults, TimesOutByNeverAnswering) {
  server->Faults().TimeOutNext("/websocket_endpoint", 1, 100ms);
  // The 20 s limit is far above the 100 ms hold, so the server's close ends this request and not
  // the client's patience.
  DevServerTestClient client(port, 20s);
  client.SignIn(players[0]);
  auto held = client.Get("/websocket_endpoint");
  EXPECT_EQ(held.status, 0u) << "closed after the hold with no response";

  // Held until the client gives up.
  server->Faults().TimeOutNext("/websocket_endpoint");
  DevServerTestClient impatient(port, 200ms);
  impatient.SignIn(players[0]);
  EXPECT_EQ(impatient.Get("/websocket_endpoint").status, 0u);
  // The held request used up the rule and does not block the server for other clients.
  EXPECT_EQ(ClientFor(0).Get("/websocket_endpoint").status, 200u);
}

TEST_F(DevServerFaults, DelaysAnswersButStillGivesThem) {
  server->Faults().DelayNext("/websocket_endpoint", 1, 150ms);
  auto client = ClientFor(0);
  auto started = std::chrono::steady_clock::now();
  auto r = client.Get("/websocket_endpoint");
  auto waited = std::chrono::steady_clock::now() - started;
  EXPECT_EQ(r.status, 200u);
  // The bound leaves 10 ms of slack under the injected 150 ms, and with no upper bound a slow
  // machine cannot fail the test.
  EXPECT_GE(waited, 140ms);
}

TEST_F(DevServerFaults, RefusesTheNextUpgrade) {
  server->Faults().RefuseNextUpgrades(1, 503);
  DevServerTestSocket refused;
  unsigned status = 0;
  // A refused upgrade is still an HTTP answer, and its status comes back through the last
  // argument.
  EXPECT_FALSE(refused.Connect(port, players[0], kDefaultAppLibraryId, &status));
  EXPECT_EQ(status, 503u);
  DevServerTestSocket accepted;
  EXPECT_TRUE(accepted.Connect(port, players[0]));
}

TEST_F(DevServerFaults, DropsPushesToChosenUsersAndChannels) {
  int sessionId = CreateSession(3);
  auto b = SocketFor(1);
  auto c = SocketFor(2);
  std::string commands = SessionPath(sessionId) + "/general_game/commands";
  server->Faults().DropNextPushes(1, players[1].id, "Lost");
  nlohmann::json one = {{"n", 1}}, two = {{"n", 2}};
  ASSERT_EQ(ClientFor(0).Post(commands, Command("Lost", &one)).status, 200u);
  ASSERT_EQ(ClientFor(0).Post(commands, Command("Kept", &two)).status, 200u);
  // Lost was posted first, so if it had not been dropped it would be the first frame here.
  auto toB = b->ReadChannelFrame();
  ASSERT_TRUE(toB);
  EXPECT_EQ((*toB)["identifier"]["channel"], "Kept");
  auto toC = c->ReadChannelFrame();
  ASSERT_TRUE(toC);
  EXPECT_EQ((*toC)["identifier"]["channel"], "Lost") << "only B's frame was dropped";
}

TEST_F(DevServerFaults, ClosesAUsersSocketCleanlyOrAbruptly) {
  auto clean = SocketFor(0);
  ASSERT_EQ(server->OpenSockets(players[0].id), 1);
  server->CloseSocketsOf(players[0].id);
  EXPECT_TRUE(clean->WaitClosed());
  EXPECT_TRUE(clean->LastCloseWasClean());

  auto abrupt = SocketFor(1);
  server->CloseSocketsOf(players[1].id, true);
  EXPECT_TRUE(abrupt->WaitClosed());
  EXPECT_FALSE(abrupt->LastCloseWasClean());

  // Reconnecting afterwards works.
  auto again = SocketFor(0);
  // The count is 1 and not 2, so the socket closed earlier no longer counts.
  EXPECT_EQ(server->OpenSockets(players[0].id), 1);
}

TEST_F(DevServerFaults, StopsWithRequestsHeldAndSocketsOpen) {
  // The pattern matches every path, yet the socket below still connects: an upgrade does not use
  // up the rule, which is left for the GET.
  server->Faults().TimeOutNext("*");
  auto socket = SocketFor(0);
  DevServerTestClient client(port, 200ms);
  client.SignIn(players[0]);
  EXPECT_EQ(client.Get("/websocket_endpoint").status, 0u);
  // The hold has no time limit and the socket is still open, so a Stop that waited for either
  // would hang here.
  server->Stop();
  EXPECT_FALSE(server->Running());
  EXPECT_TRUE(socket->WaitClosed());
  // And it can start again.
  EXPECT_NE(server->Start(0), 0);
}

}  // namespace
}  // namespace devserver::testing
