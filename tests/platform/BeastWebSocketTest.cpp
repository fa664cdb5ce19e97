/*
 * Connects client WebSockets to a NetTestServer built inside the test and checks which callbacks
 * arrive and in what state the socket ends. A factory bound to the fixture's io_context makes a
 * socket from a URL, options and handlers; Open starts the connection, and the handlers write into
 * an Events record. Until runs that io_context until a condition holds, so tests wait first and
 * assert afterwards. Where the server must act on a connection, the wait also covers the server's
 * own socket count.
 */
#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>

#include "platform/net/BeastWebSocket.h"
#include "support/NetTestServer.h"

using namespace platform;
using nettest::NetTestServer;

namespace {

struct Events {
  int opened = 0;
  std::vector<std::string> messages;
  std::vector<std::pair<int, std::string>> closed;
  std::vector<std::string> errors;
  // The lambdas capture this, so the record must keep its address and outlive a socket that can
  // still call them. Tests declare it before the socket, so the socket is destroyed first. Text is
  // copied out of each string_view because the view need not stay valid after the callback.
  WebSocketHandlers Handlers() {
    return {[this] { ++opened; }, [this](std::string_view t) { messages.emplace_back(t); },
            [this](int c, std::string_view r) { closed.emplace_back(c, std::string(r)); },
            [this](std::string_view e) { errors.emplace_back(e); }};
  }
};

class BeastWebSocketTest : public ::testing::Test {
 protected:
  // Callers wrap the result in ASSERT_TRUE, so a condition that is not reached ends the test
  // before later lines index an empty vector.
  bool Until(const std::function<bool()>& pred) { return nettest::RunIoUntil(io, pred); }
  // A fixture member, so it outlives the factories and sockets that are locals of a test body.
  boost::asio::io_context io;
};

}  // namespace

TEST_F(BeastWebSocketTest, OpensWithOrderedUpgradeHeadersAndExchangesTextFrames) {
  NetTestServer server;
  BeastWebSocketFactory factory(io);
  Events ev;
  WebSocketOptions options;
  // The position check below compares against this order.
  options.headers = {
      {"Authorization", "Bearer tok"}, {"X-Device-Id", "dev"}, {"X-App-Library-Id", "lib"}};
  auto ws = factory.Create(server.WsUrl("/cable"), options, ev.Handlers());
  ASSERT_TRUE(ws);
  EXPECT_EQ(ws->State(), WebSocketState::Connecting);
  ws->Open();
  ASSERT_TRUE(Until([&] { return ev.opened == 1; }));
  EXPECT_TRUE(ws->IsOpen());
  auto up = server.UpgradeHeaders();
  ASSERT_EQ(up.size(), 1u);
  auto pos = nettest::HeaderPositions(up[0], {"Authorization", "X-Device-Id", "X-App-Library-Id"});
  // Strictly rising positions that start at zero or above also rule out a negative position for
  // the second and third header.
  EXPECT_TRUE(pos[0] >= 0 && pos[0] < pos[1] && pos[1] < pos[2]);
  EXPECT_EQ(nettest::HeaderValue(up[0], "Authorization"), "Bearer tok");

  // The client can see the connection open before the server counts it, and a push made in between
  // could find no socket.
  ASSERT_TRUE(Until([&] { return server.OpenSockets() == 1; }));
  server.Push(R"({"n":1})");
  server.Push(R"({"n":2})");
  ASSERT_TRUE(Until([&] { return ev.messages.size() == 2; }));
  EXPECT_EQ(ev.messages, (std::vector<std::string>{R"({"n":1})", R"({"n":2})"}));
  EXPECT_GT(ws->LastMessageReceived(), 0);

  EXPECT_TRUE(ws->Send("hello"));
  ASSERT_TRUE(Until([&] { return server.ReceivedFrames().size() == 1; }));
  EXPECT_EQ(server.ReceivedFrames()[0], "hello");
}

// A close frame must arrive as code and reason, a dropped connection as an error. Both halves also
// check that the other list stays empty, so one ending is not reported twice.
TEST_F(BeastWebSocketTest, TellsACleanServerCloseFromAnError) {
  NetTestServer server;
  BeastWebSocketFactory factory(io);
  Events a, b;
  auto first = factory.Create(server.WsUrl(), {}, a.Handlers());
  first->Open();
  ASSERT_TRUE(Until([&] { return a.opened == 1 && server.OpenSockets() == 1; }));
  server.CloseSockets(4000, "bye");
  ASSERT_TRUE(Until([&] { return !a.closed.empty(); }));
  EXPECT_EQ(a.closed[0], std::make_pair(4000, std::string("bye")));
  EXPECT_TRUE(a.errors.empty());
  EXPECT_EQ(first->State(), WebSocketState::Closed);
  EXPECT_FALSE(first->Send("late"));

  auto second = factory.Create(server.WsUrl(), {}, b.Handlers());
  second->Open();
  ASSERT_TRUE(Until([&] { return b.opened == 1 && server.OpenSockets() == 1; }));
  server.DropSockets();
  ASSERT_TRUE(Until([&] { return !b.errors.empty(); }));
  EXPECT_TRUE(b.closed.empty());
  EXPECT_FALSE(second->IsOpen());
}

TEST_F(BeastWebSocketTest, PingsWhileTheLineIsQuiet) {
  NetTestServer server;
  BeastWebSocketFactory factory(io);
  Events ev;
  WebSocketOptions options;
  options.idleTimeoutSeconds = 0.2;
  auto ws = factory.Create(server.WsUrl(), options, ev.Handlers());
  ws->Open();
  // Waiting for two pings shows that pinging repeats after the first one.
  ASSERT_TRUE(Until([&] { return server.PingsReceived() >= 2; }));
  // The server answers every ping, so the socket stays open.
  EXPECT_TRUE(ws->IsOpen());
  EXPECT_TRUE(ev.errors.empty());
}

TEST_F(BeastWebSocketTest, FailsToOpenWithAnUntrustedCertificateAndOpensWithTheRightAuthority) {
  NetTestServer server(/*tls=*/true);
  Events bad, good;
  BeastWebSocketFactory untrusting(io);
  auto ws = untrusting.Create(server.WsUrl(), {}, bad.Handlers());
  ws->Open();
  ASSERT_TRUE(Until([&] { return !bad.errors.empty(); }));
  EXPECT_EQ(bad.opened, 0);
  EXPECT_NE(bad.errors[0].find("certificate verify failed"), std::string::npos) << bad.errors[0];

  // The server's own certificate is passed in as the authority, so the same server that was
  // refused above is now accepted.
  BeastWebSocketFactory trusting(io, TlsOptions{server.CertificatePem()});
  auto ok = trusting.Create(server.WsUrl(), {}, good.Handlers());
  ok->Open();
  ASSERT_TRUE(Until([&] { return good.opened == 1; }));
}

TEST_F(BeastWebSocketTest, ADestroyedSocketReportsNothingMore) {
  NetTestServer server;
  BeastWebSocketFactory factory(io);
  Events ev;
  auto ws = factory.Create(server.WsUrl(), {}, ev.Handlers());
  ws->Open();
  ASSERT_TRUE(Until([&] { return ev.opened == 1 && server.OpenSockets() == 1; }));
  // The reset comes before the push, so the message arrives with no owner left. The wait that
  // follows also runs the io_context, which gives a stray callback the chance to show up.
  ws.reset();
  server.Push("after");
  // The close reaches the server; nothing reaches the forgotten handlers.
  ASSERT_TRUE(Until([&] { return server.OpenSockets() == 0; }));
  EXPECT_TRUE(ev.messages.empty());
  EXPECT_TRUE(ev.closed.empty());
  EXPECT_TRUE(ev.errors.empty());
}

// Create reports a bad address by returning null, so the result has to be tested before Open. The
// cases are no text, another scheme, and the right scheme without a host.
TEST_F(BeastWebSocketTest, MakesNoSocketForAnAddressThatIsNotAWebSocketUrl) {
  BeastWebSocketFactory factory(io);
  Events ev;
  EXPECT_EQ(factory.Create("", {}, ev.Handlers()), nullptr);
  EXPECT_EQ(factory.Create("http://127.0.0.1/", {}, ev.Handlers()), nullptr);
  EXPECT_EQ(factory.Create("ws://", {}, ev.Handlers()), nullptr);
}
