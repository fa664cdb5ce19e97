// The push receiver on a fake socket: frame shapes, listeners, reconnection and its timing on
// the manual clock, pause and resume.
#include <gtest/gtest.h>

#include "server/Receiver.h"
#include "support/ServerTestPlayer.h"

using platform::FakeWebSocket;
using servertest::ServerTestPlayer;

namespace {

// Drives the push receiver through a fake socket whose opening, frames, errors and closing the
// test triggers by hand. The receiver reacts during those calls; delayed reconnections and the
// measure of a stable open need the clock to move. A typical test connects, accepts the latest
// socket, then pushes frames or breaks the line and compares the number of sockets made with the
// callbacks counted. How long a socket stayed open matters, because a loss right after opening is
// delayed where one after a stable open is not.
class ReceiverTest : public ::testing::Test {
 protected:
  ReceiverTest() : sockets(player.UseFakeWebSockets()) {
    player.UseFakeHttp();
    player.Connect("http://api.test", "tok", "dev");
    // Set before connecting, since the receiver goes by the endpoint that the network object holds
    // when it is asked to connect.
    player.net->SetWS_ENDPOINT("wss://push.test/cable");
    listener = player.receiver->Listener().Connect(
        [this](const std::string& c, const std::string& d) { received.emplace_back(c, d); });
    reconnected = player.receiver->OnReconnectListener().Connect([this] { ++reconnects; });
  }
  // After a reconnection this is the new socket, so a test that still needs the old one has to
  // keep its pointer beforehand.
  FakeWebSocket* Socket() { return sockets->Latest(); }
  // A failing ASSERT ends only this helper and not the calling test. Because the helper also waits
  // for a stable open, the first loss afterwards reconnects without delay.
  void OpenFirst() {
    engine::World::Scope scope(player.world);
    player.receiver->ConnectWebSocket([this] { ++opened; });
    ASSERT_TRUE(Socket());
    Socket()->Accept();
    StayOpen();
  }
  // Keeps the current socket open long enough to count as a good open.
  void StayOpen() { player.Advance(common::Receiver::StableOpenSeconds + 0.1); }

  ServerTestPlayer player;
  servertest::LogCapture log;
  std::shared_ptr<platform::FakeWebSocketFactory> sockets;
  std::vector<std::pair<std::string, std::string>> received;
  int opened = 0;
  // Counts reopenings after a loss; the first successful open does not add to it.
  int reconnects = 0;
  engine::Connection listener, reconnected;
};

}  // namespace

TEST_F(ReceiverTest, HandsEveryFrameOnAsChannelAndCompactMessage) {
  OpenFirst();
  struct Case {
    const char* frame;
    const char* channel;
    const char* data;
  } cases[] = {
      {R"({"identifier":{"channel":"BuzzerQuizNext"},"message":{"buzzer_quiz":{"quiz_progress":2}}})",
       "BuzzerQuizNext", R"({"buzzer_quiz":{"quiz_progress":2}})"},
      {R"({ "message" : { "b" : 1, "a" : [1, 2.5, "x"] }, "identifier" : { "channel" : "C" } })",
       "C", R"({"b":1,"a":[1,2.5,"x"]})"},
      {R"({"identifier":{"channel":"NoMessage"}})", "NoMessage", ""},
      {R"({"identifier":{},"message":7})", "", "7"},
      {R"({"identifier":"odd","message":"text"})", "", R"("text")"},
      {R"({"type":"systemSessionUpdate","system":{"session_update":{"match":"x"}}})",
       "systemSessionUpdate", R"({"match":"x"})"},
      {R"({"type":"T"})", "T", ""},
      {R"({"type":"T","system":{}})", "T", ""},
      {R"({"type":"T","identifier":{"channel":"Wins"},"message":{}})", "Wins", "{}"},
      // Text that is not compact as it came is written compact, keys in the order sent.
      {R"({"identifier":{"channel":"C"},"message":{"s":"a b\u00e9\/","n":[1.50,2E2,-0]}})", "C",
       R"({"s":"a bé/","n":[1.5,200.0,0]})"},
      {R"({"identifier":{"channel":"C"},"message":{"t":true,"f":false,"z":null,"q":"\"\n"}})",
       "C", R"({"t":true,"f":false,"z":null,"q":"\"\n"})"},
      {R"({"identifier":{"channel":"C"},"message":1,"message":{"last":"wins"}})", "C",
       R"({"last":"wins"})"},
      {R"({"identifier":{"channel":"C"},"mess\u0061ge":{"b":1,"a":2}})", "C", R"({"a":2,"b":1})"},
      {R"({"type":"systemSessionUpdate","system":{"x":[1,{"session_update":0}],"session_update":{"b":1,"a":2}}})",
       "systemSessionUpdate", R"({"b":1,"a":2})"},
  };
  for (const auto& c : cases) {
    received.clear();
    Socket()->Push(c.frame);
    ASSERT_EQ(received.size(), 1u) << c.frame;
    EXPECT_EQ(received[0].first, c.channel) << c.frame;
    EXPECT_EQ(received[0].second, c.data) << c.frame;
  }
}

TEST_F(ReceiverTest, TheMessageBeingHandedOnIsParsedOnceForThoseThatAskWithItsText) {
  OpenFirst();
  int asked = 0;
  auto reader = player.receiver->Listener().Connect([&](const std::string&, const std::string& d) {
    ++asked;
    const nlohmann::json* value = common::Receiver::DispatchedJson(d);
    ASSERT_TRUE(value);
    EXPECT_EQ(*value, nlohmann::json::parse(d));
    // Equal text in another string object gives null: the parsed value is tied to the very string
    // handed to the listeners, not to its content.
    std::string copy = d;
    EXPECT_FALSE(common::Receiver::DispatchedJson(copy)) << "a copy may have been changed";
  });
  Socket()->Push(R"({"identifier":{"channel":"C"},"message":{"k":[1,2]}})");
  Socket()->Push(R"({"type":"T","system":{"session_update":{"u":1}}})");
  EXPECT_EQ(asked, 2);
  ASSERT_EQ(received.size(), 2u);
  EXPECT_FALSE(common::Receiver::DispatchedJson(received[0].second)) << "only while handed on";
}

TEST_F(ReceiverTest, DropsWhatIsNoChannelOrSystemMessageWithAWarningAndStaysOpen) {
  OpenFirst();
  // Hides the fixture's log, so that the count starts after the socket was opened.
  servertest::LogCapture log;
  // What these frames share is that they have neither identifier nor type. An identifier without a
  // message is not among them, because such a frame is handed on with empty data.
  for (const char* frame : {"[1,2]", "not json", "", R"({"other":1})", "42", R"("s")"}) {
    Socket()->Push(frame);
  }
  EXPECT_TRUE(received.empty());
  EXPECT_EQ(log.Count("OnMessageReceived no identifier or no message"), 6);
  EXPECT_TRUE(player.receiver->IsOpen());
}

TEST_F(ReceiverTest, CallsListenersInTheOrderAddedAndNotAfterTheyLeave) {
  OpenFirst();
  std::vector<std::string> order;
  auto a = player.receiver->Listener().Connect(
      [&](const std::string&, const std::string&) { order.push_back("A"); });
  auto b = player.receiver->Listener().Connect(
      [&](const std::string&, const std::string&) { order.push_back("B"); });
  Socket()->Push(R"({"identifier":{"channel":"x"}})");
  a.Disconnect();
  Socket()->Push(R"({"identifier":{"channel":"x"}})");
  EXPECT_EQ(order, (std::vector<std::string>{"A", "B", "B"}));
}

TEST_F(ReceiverTest, OpensWithTheCredentialHeadersAndReportsOpenOnlyWhenOpen) {
  engine::World::Scope scope(player.world);
  player.receiver->ConnectWebSocket([this] { ++opened; });
  ASSERT_EQ(sockets->Created(), 1);
  EXPECT_EQ(Socket()->Url(), "wss://push.test/cable");
  EXPECT_EQ(Socket()->Options().headers,
            (platform::HttpHeaders{{"Authorization", "Bearer tok"},
                                   {"X-Device-Id", "dev"},
                                   {"X-App-Library-Id", "kestrona-games"}}));
  EXPECT_TRUE(Socket()->Options().keepAlivePings);
  EXPECT_FALSE(player.receiver->IsOpen());

  // A second call while connecting waits for the open too.
  int second = 0;
  player.receiver->ConnectWebSocket([&] { ++second; });
  EXPECT_EQ(sockets->Created(), 1);
  EXPECT_EQ(opened + second, 0);
  Socket()->Accept();
  EXPECT_TRUE(player.receiver->IsOpen());
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(second, 1);
  // When it is open, at once.
  int third = 0;
  player.receiver->ConnectWebSocket([&] { ++third; });
  EXPECT_EQ(third, 1);
  EXPECT_EQ(sockets->Created(), 1);
  EXPECT_EQ(reconnects, 0);
}

TEST_F(ReceiverTest, MakesNoSocketForAnEndpointThatIsNotAWebSocketUrl) {
  engine::World::Scope scope(player.world);
  player.net->SetWS_ENDPOINT("");
  player.receiver->ConnectWebSocket([this] { ++opened; });
  player.net->SetWS_ENDPOINT("https://not.a.socket/");
  player.receiver->ConnectWebSocket([this] { ++opened; });
  EXPECT_EQ(sockets->Created(), 0);
  EXPECT_EQ(opened, 0);
  EXPECT_FALSE(player.receiver->IsOpen());
}

TEST_F(ReceiverTest, ReconnectsAtOnceAfterTheFirstLossAndTenSecondsAfterEachFurtherOne) {
  OpenFirst();
  engine::World::Scope scope(player.world);
  // Error: at once.
  Socket()->Fail();
  ASSERT_EQ(sockets->Created(), 2);
  EXPECT_TRUE(Socket()->OpenCalled());
  // Error again before it opened: 10 s later, one reconnection pending.
  Socket()->Fail();
  EXPECT_TRUE(player.receiver->ReconnectPending());
  // The steps of 9.9 s and 0.2 s bracket the ten-second wait: no new socket at 9.9 s, the third
  // one by 10.1 s.
  player.Advance(9.9);
  EXPECT_EQ(sockets->Created(), 2);
  player.Advance(0.2);
  ASSERT_EQ(sockets->Created(), 3);
  EXPECT_EQ(reconnects, 0);
  Socket()->Accept();
  EXPECT_EQ(reconnects, 1);
  EXPECT_EQ(opened, 1);  // the first caller is not told again
  // Opening clears the loss count at once, yet the next loss is free of delay only after a stable
  // open, which is why StayOpen follows.
  EXPECT_EQ(player.receiver->ErrorRetry(), 0);
  StayOpen();
  // After the open, the next loss reconnects at once again; a server close counts as one.
  Socket()->ServerClose(1000, "bye");
  ASSERT_EQ(sockets->Created(), 4);
  Socket()->Accept();
  EXPECT_EQ(reconnects, 2);
  EXPECT_EQ(sockets->Live().size(), 1u);  // old sockets are closed and forgotten
}

TEST_F(ReceiverTest, APlainWsEndpointIsOnlyUsedOnLoopbackAsTheUpgradeCarriesTheToken) {
  engine::World::Scope scope(player.world);
  struct Case {
    const char* url;
    bool opens;
  } cases[] = {{"ws://push.test/cable", false},  {"ws://10.0.0.7:8080/cable", false},
               {"wss://push.test/cable", true},  {"ws://127.0.0.1:8080/cable", true},
               {"ws://LOCALHOST:9/cable", true}, {"ws://[::1]:9/cable", true}};
  for (const Case& c : cases) {
    // Closes what the case before may have opened, since a receiver that is already connecting
    // makes no second socket.
    player.receiver->CloseWebSocket();
    const int before = sockets->Created();
    player.net->SetWS_ENDPOINT(c.url);
    player.receiver->ConnectWebSocket();
    EXPECT_EQ(sockets->Created() - before, c.opens ? 1 : 0) << c.url;
  }
  EXPECT_TRUE(log.Contains("WebSocket endpoint refused"));
}

TEST_F(ReceiverTest, AServerThatAcceptsAndClosesAtOnceGetsAGrowingDelay) {
  engine::World::Scope scope(player.world);
  player.receiver->ConnectWebSocket([this] { ++opened; });
  // The delay doubles with each open that does not last and stops at 60 s, where doubling 40 would
  // give 80. The first value is already 10, because an open cut short gets no immediate
  // reconnection.
  const double expected[] = {10, 20, 40, 60, 60};
  for (double delay : expected) {
    const int before = sockets->Created();
    // Accept and close follow each other without time passing, so the open never counts as stable.
    // Each round ends with a new socket for the next one to accept.
    Socket()->Accept();
    Socket()->ServerClose(1000, "go away");
    ASSERT_TRUE(player.receiver->ReconnectPending());
    EXPECT_DOUBLE_EQ(player.receiver->ReconnectDelay(), delay);
    player.Advance(delay - 0.1);
    EXPECT_EQ(sockets->Created(), before) << delay;
    player.Advance(0.2);
    EXPECT_EQ(sockets->Created(), before + 1) << delay;
  }
  // Once a socket stays open, the next loss reconnects at once again.
  Socket()->Accept();
  StayOpen();
  const int before = sockets->Created();
  Socket()->ServerClose(1000, "restart");
  EXPECT_EQ(sockets->Created(), before + 1);
  EXPECT_FALSE(player.receiver->ReconnectPending());
}

TEST_F(ReceiverTest, ASocketThatErrsAndThenClosesCountsOnce) {
  OpenFirst();
  engine::World::Scope scope(player.world);
  FakeWebSocket* first = Socket();
  first->Fail();
  EXPECT_EQ(player.receiver->ErrorRetry(), 1);
  FakeWebSocket* second = Socket();
  second->Fail();
  second->ServerClose();  // the same loss again: no second timer
  EXPECT_EQ(player.receiver->ErrorRetry(), 2);
  player.Advance(10.1);
  EXPECT_EQ(sockets->Created(), 3);
  // The third socket is neither accepted nor failed, so a fourth could only come from a second
  // timer left behind by the close.
  player.Advance(30);
  EXPECT_EQ(sockets->Created(), 3);
}

// A caller whose connection fails before it opens is not carried over to the replacement socket,
// so code that must act on the open needs the reconnect listener as well.
TEST_F(ReceiverTest, TheFirstConnectionFailingLeavesItsCallerToTheReconnectListeners) {
  engine::World::Scope scope(player.world);
  player.receiver->ConnectWebSocket([this] { ++opened; });
  Socket()->Fail();
  Socket()->Accept();
  EXPECT_EQ(opened, 0);
  EXPECT_EQ(reconnects, 1);
}

// Unlike a caller whose own attempt failed, one that asks during the wait is kept and told when
// the delayed socket opens. The reconnect listeners are told of that same open too.
TEST_F(ReceiverTest, AskingWhileAReconnectionWaitsIsAnsweredByThatReconnection) {
  OpenFirst();
  engine::World::Scope scope(player.world);
  Socket()->Fail();
  Socket()->Fail();
  int late = 0;
  player.receiver->ConnectWebSocket([&] { ++late; });
  EXPECT_EQ(sockets->Created(), 2);  // no second reconnection
  player.Advance(10.1);
  Socket()->Accept();
  EXPECT_EQ(late, 1);
  EXPECT_EQ(reconnects, 1);
}

TEST_F(ReceiverTest, ClosingByHandNeverReconnectsAndAPendingReconnectionIsCancelled) {
  OpenFirst();
  engine::World::Scope scope(player.world);
  player.receiver->CloseWebSocket();
  EXPECT_FALSE(player.receiver->IsOpen());
  EXPECT_TRUE(sockets->Live().empty());
  player.Advance(20);
  EXPECT_EQ(sockets->Created(), 1);

  player.receiver->ConnectWebSocket();
  Socket()->Accept();
  StayOpen();
  Socket()->Fail();
  Socket()->Fail();
  ASSERT_TRUE(player.receiver->ReconnectPending());
  player.receiver->CloseWebSocket();
  player.Advance(20);
  // One socket is from OpenFirst, one from the second connect and one from the immediate
  // reconnection after its loss; a fourth would have come from the cancelled timer.
  EXPECT_EQ(sockets->Created(), 3);
}

TEST_F(ReceiverTest, ADestroyedReceiverClosesItsSocketAndItsTimerNeverFires) {
  OpenFirst();
  engine::World::Scope scope(player.world);
  Socket()->Fail();
  Socket()->Fail();
  engine::Destroy(player.receiver);
  // Gives the destruction a frame to take effect before the sockets are looked at. The receiver
  // pointer must not be used from here on.
  player.Frame();
  EXPECT_TRUE(sockets->Live().empty());
  player.Advance(20);
  EXPECT_EQ(sockets->Created(), 2);
}

TEST_F(ReceiverTest, TellsThePauseListenersOnlyOnAResumeAfterAPause) {
  engine::World::Scope scope(player.world);
  int resumed = 0;
  auto c = player.receiver->OnApplicationPauselistener().Connect([&] { ++resumed; });
  player.world.SendApplicationPause(false);  // the notice at boot
  EXPECT_EQ(resumed, 0);
  player.world.SendApplicationPause(true);
  player.world.SendApplicationPause(false);
  EXPECT_EQ(resumed, 1);
  // Setting the one resume callback replaces the others.
  int only = 0;
  // From here on the first listener no longer fires, although its connection c is still held, so
  // resumed stays at 1.
  auto replaced = player.receiver->SetOnApplicationPauselistener([&] { ++only; });
  player.world.SendApplicationPause(true);
  player.world.SendApplicationPause(false);
  EXPECT_EQ(resumed, 1);
  EXPECT_EQ(only, 1);
}
