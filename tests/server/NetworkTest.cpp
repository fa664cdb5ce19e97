// The request unit on a fake HTTP client and the manual clock: result codes, resends and their
// timing, the three callback forms.
#include <gtest/gtest.h>

#include "server/Network.h"
#include "support/ServerTestPlayer.h"

using platform::FakeHttpClient;
using platform::HttpOutcome;
using servertest::ServerTestPlayer;
using Code = Network::NetworkResultCode;

namespace {

// Sends requests through the player's network manager while a responder on the fake client decides
// how each attempt ends. Callbacks write into local variables, and clock time moves when a test
// runs the player forward, so attempts, gaps and callback calls can be counted exactly. Tests
// about resending install a responder that fails each attempt and notes its clock time; the others
// answer with a chosen status or text.
class NetworkTest : public ::testing::Test {
 protected:
  NetworkTest() : http(player.UseFakeHttp()) { player.Connect("http://api.test", "tok", "dev"); }
  // Clock times of the attempts sent so far.
  std::vector<double> sendTimes;
  // Declared before http because members are initialised in declaration order, and http is taken
  // from a call on player.
  ServerTestPlayer player;
  std::shared_ptr<FakeHttpClient> http;
  // Replaces the responder with one that times out each attempt. It leaves sendTimes as it is, so
  // a test that counts more than once has to clear the list itself.
  void TrackSends() {
    http->SetResponder([this](const platform::HttpRequest&) -> std::optional<platform::HttpResult> {
      sendTimes.push_back(player.clock.Now());
      return FakeHttpClient::Failure(HttpOutcome::ConnectionTimedOut);
    });
  }
};

}  // namespace

TEST_F(NetworkTest, JudgesARepliedRequestByItsStatusAndThenByItsMembers) {
  // A message member outweighs errors, so {"message":"x","errors":["bad"]} is a success while
  // errors alone is not. An ok member has to be the boolean true: "yes" counts as an error. An
  // empty or unreadable body leaves the verdict to the status.
  struct Case {
    int status;
    const char* body;
    Code expected;
  } cases[] = {
      {200, "", Code::Success},
      {204, "", Code::Success},
      {304, "", Code::Success},
      {200, R"({"ok":true})", Code::Success},
      {200, R"({"ok":false})", Code::Error},
      {200, R"({"ok":"yes"})", Code::Error},
      {200, R"({"errors":["bad"]})", Code::Error},
      {200, R"({"message":"x","errors":["bad"]})", Code::Success},
      {200, "not json", Code::Success},
      // An HTTP error stays an error whatever the body claims.
      {500, R"({"message":"fine really"})", Code::Error},
      {422, R"({"ok":true})", Code::Error},
      {404, "", Code::Error},
      {302, "", Code::Error},
  };
  for (const auto& c : cases) {
    // Forgets the requests of the case before, so the count of one at the end belongs to this case
    // alone.
    http->Clear();
    http->SetResponder([&](const platform::HttpRequest&) -> std::optional<platform::HttpResult> {
      return FakeHttpClient::Reply(c.status, c.body);
    });
    std::shared_ptr<Network> got;
    int calls = 0;
    NetworkParam p;
    p.url = "http://api.test/x";
    player.net->RequestCore(p,
                            NetworkManager::NetworkCallback([&](const std::shared_ptr<Network>& n) {
                              ++calls;
                              got = n;
                            }));
    player.RunUntil([&] { return calls > 0; }, 10);
    player.Advance(5);  // an HTTP status is never resent
    // Stops the test when no callback came, since got would still be null on the next line.
    ASSERT_EQ(calls, 1) << c.status << " " << c.body;
    EXPECT_EQ(got->ResultCode(), c.expected) << c.status << " " << c.body;
    EXPECT_EQ(got->StatusCode(), c.status);
    EXPECT_EQ(got->DataAsText(), c.body);
    EXPECT_EQ(http->Requests().size(), 1u) << c.status;
  }
}

TEST_F(NetworkTest, ResendsTransportFailuresEverySecondThreeTimesThenReportsOtherErrorOnce) {
  TrackSends();
  std::vector<std::tuple<Code, std::string, int>> net;
  std::vector<std::string> texts;
  std::vector<std::pair<std::string, int>> withStatus;
  NetworkParam p;
  p.url = "http://api.test/x";
  player.net->RequestCore(p,
                          NetworkManager::NetworkCallback([&](const std::shared_ptr<Network>& n) {
                            net.emplace_back(n->ResultCode(), n->DataAsText(), n->StatusCode());
                          }));
  player.net->RequestCore(
      p, NetworkManager::TextCallback([&](const std::string& t) { texts.push_back(t); }));
  player.net->RequestCore(
      p, NetworkManager::TextStatusCallback(
             [&](const std::string& t, int32_t s) { withStatus.emplace_back(t, s); }));
  // The three waits of one second are over after about 3 s; the rest of the ten would show a fifth
  // attempt or a second callback.
  player.Advance(10, 0.01);
  // The three requests fail and are resent in step, so attempt i belongs to the same request as
  // attempt i - 3, for example 3 and 0. The tolerance covers two frames of 0.01 s.
  ASSERT_EQ(sendTimes.size(), 12u);  // three requests, four attempts each
  // Attempts of one request go out 1000 ms after the previous failure arrived.
  for (size_t i = 3; i < sendTimes.size(); ++i)
    EXPECT_NEAR(sendTimes[i] - sendTimes[i - 3], 1.0, 0.0201) << i;
  ASSERT_EQ(net.size(), 1u);
  EXPECT_EQ(net[0], std::make_tuple(Code::OtherError, std::string(), 0));
  EXPECT_EQ(texts, std::vector<std::string>{""});
  EXPECT_EQ(withStatus, (std::vector<std::pair<std::string, int>>{{"", 0}}));
}

TEST_F(NetworkTest, TheRequestsWithTheirOwnRetryKeepTheirIntervalAndCount) {
  // The attempts include the first send: 101 means one send and 100 resends, 2 means a single
  // resend.
  struct Case {
    const char* name;
    std::function<void(int&)> send;
    double interval;
    size_t attempts;
  } cases[] = {
      {"DrawingQuizThemeSelect",
       [&](int& calls) {
         player.net->DrawingQuizThemeSelect(3,
                                            [&calls](const std::shared_ptr<Network>&) { ++calls; });
       },
       3.0, 101},
      {"MemoryGameReady",
       [&](int& calls) { player.net->MemoryGameReady([&calls](const std::string&) { ++calls; }); },
       2.0, 31},
      {"SpeedPlay",
       [&](int& calls) {
         player.net->SpeedPlay(1, 2, [&calls](const std::shared_ptr<Network>&) { ++calls; });
       },
       0.5, 2},
  };
  for (auto& c : cases) {
    sendTimes.clear();
    TrackSends();
    int calls = 0;
    c.send(calls);
    // Each wait can overrun by up to one frame of 0.25 s, so the time allows for that on each
    // attempt and adds 5 s in which a surplus one would show. For the first case that is 3.25 *
    // 101 + 5 = 333.25 s.
    player.Advance((c.interval + 0.25) * static_cast<double>(c.attempts) + 5, 0.25);
    ASSERT_EQ(sendTimes.size(), c.attempts) << c.name;
    for (size_t i = 1; i < sendTimes.size(); ++i)
      ASSERT_NEAR(sendTimes[i] - sendTimes[i - 1], c.interval, 0.2501) << c.name << " " << i;
    EXPECT_EQ(calls, 1) << c.name;
  }
}

TEST_F(NetworkTest, ARequestWithoutCallbackIsStillSentAndResent) {
  TrackSends();
  NetworkParam p;
  p.url = "http://api.test/x";
  // The empty callback is given its type because RequestCore has an overload for each callback
  // form.
  player.net->RequestCore(p, NetworkManager::NetworkCallback{});
  player.Advance(5);
  EXPECT_EQ(sendTimes.size(), 4u);
}

TEST_F(NetworkTest, TheBearerTokenNeverReachesTheLog) {
  servertest::LogCapture log;
  const std::string token = "SECRET-TOKEN-4711";
  player.net->Init("http://api.test", token, "dev", "", "", "");
  http->SetResponder([&](const platform::HttpRequest& r) -> std::optional<platform::HttpResult> {
    // A server echoing the credentials, and failures that mention them.
    if (r.url.find("echo") != std::string::npos)
      return FakeHttpClient::Reply(200, R"({"message":"hello )" + token + R"("})");
    return FakeHttpClient::Failure(HttpOutcome::Error, "refused for Bearer " + token);
  });
  NetworkParam echo = NetworkParam{};
  echo.url = "http://api.test/echo";
  echo.header = player.net->createHeaderBase(token, "dev", true);
  echo.data = R"({"t":")" + token + R"("})";
  player.net->RequestCore(echo,
                          NetworkManager::NetworkCallback([](const std::shared_ptr<Network>&) {}));
  NetworkParam failing = echo;
  failing.url = "http://api.test/fail";
  player.net->RequestCore(failing, NetworkManager::TextCallback([](const std::string&) {}));
  player.Advance(5);
  // Without this check the loop below would pass on an empty log.
  ASSERT_FALSE(log.lines.empty());
  for (auto& line : log.lines) EXPECT_EQ(line.find(token), std::string::npos) << line;
  // The requests themselves still carry it.
  ASSERT_FALSE(http->Requests().empty());
  EXPECT_EQ(http->Requests()[0].headers[0].second, "Bearer " + token);
}
