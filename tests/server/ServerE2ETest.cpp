// The game-server client end to end against the local game server: resends under injected
// resets, HTTP errors, pushes of both shapes, and reconnection after the server closes the
// socket, on the manual clock.
#include <gtest/gtest.h>

#include "devtools/server/GameServer.h"
#include "engine/Json.h"
#include "support/ServerTestPlayer.h"

using servertest::ServerTestPlayer;

namespace {

// Log lines with the clock time they were written at.
class TimedLog {
 public:
  // The listener writes into lines, which is declared before _c and so already exists when
  // listening starts. It refers to this object and to the clock, so both must stay in place while
  // it listens.
  explicit TimedLog(engine::ManualClock& clock)
      : _c(engine::Log::Listen([this, &clock](engine::LogLevel, std::string_view t) {
          lines.emplace_back(clock.Now(), std::string(t));
        })) {}
  // Matches any part of a line and gives one time per matching line, in the order written, so the
  // size also tells how often something was logged.
  std::vector<double> TimesOf(std::string_view text) const {
    std::vector<double> out;
    for (auto& [t, l] : lines)
      if (l.find(text) != std::string::npos) out.push_back(t);
    return out;
  }
  std::vector<std::pair<double, std::string>> lines;

 private:
  engine::Connection _c;
};

// Two players, each with its own world and clock, share one server and one room session, which the
// first creates. Running a does not advance b, so a test that needs both has to run the frames of
// both. Requests made in SetUp are recorded too, which is why a test that counts requests clears
// the record first.
class ServerE2ETest : public ::testing::Test {
 protected:
  // Clock seconds per frame. A timer can fire up to one such step late, which is the slack the
  // timing checks allow.
  static constexpr double kFrame = 0.05;

  // The steps build on each other: the running server gives the address and credentials, the ids
  // of the joined players go into the session, and its id is then set on both. An ASSERT that
  // fails here skips the test body.
  void SetUp() override {
    server.RecordRequests();
    ASSERT_NE(server.Start(0), 0u) << server.LastError();
    creds = server.Players();
    for (int i = 0; i < 2; ++i) {
      auto& p = i == 0 ? a : b;
      // SetUserID below names no player, so the current world has to be that of the player being
      // set up.
      engine::World::Scope scope(p.world);
      p.Connect(server.BaseUrl(), creds[static_cast<size_t>(i)].token,
                creds[static_cast<size_t>(i)].deviceId);
      common::UserDataManager::SetUserID(creds[static_cast<size_t>(i)].id);
      bool joined = false;
      p.net->JoinRoom([&](const auto&, const auto&) { joined = true; });
      ASSERT_TRUE(p.RunUntil([&] { return joined; }));
    }
    engine::World::Scope scope(a.world);
    std::optional<KestronaChatRoomSessionDataAll> created;
    bool done = false;
    a.net->CreateRoomSession(common::Constants::ApplicationID::Zorbek, {creds[0].id, creds[1].id},
                             [&](const auto& r) {
                               created = r;
                               done = true;
                             });
    ASSERT_TRUE(a.RunUntil([&] { return done; }));
    // The done flag is not enough: it is set even when the reply held no session, and the next
    // line reads from it.
    ASSERT_TRUE(created);
    session = created->chat_group_room_session.id;
    for (auto* p : {&a, &b}) {
      engine::World::Scope s(p->world);
      p->net->SetChatGroupRoomSessionID(session);
    }
  }
  // GoogleTest calls this even when SetUp stopped at an ASSERT, so it also runs for a server that
  // failed to start.
  void TearDown() override { server.Stop(); }

  // The endpoint must have arrived before connecting, since without a WebSocket URL no socket is
  // made. A failing ASSERT ends this helper and not the calling test.
  void OpenSocket(ServerTestPlayer& p) {
    engine::World::Scope scope(p.world);
    bool endpoint = false, open = false;
    p.net->UpdateWebSocketEndPoint([&] { endpoint = true; });
    ASSERT_TRUE(p.RunUntil([&] { return endpoint; }));
    p.receiver->ConnectWebSocket([&] { open = true; });
    ASSERT_TRUE(p.RunUntil([&] { return open; }));
  }

  devserver::GameServer server;
  std::vector<devserver::PlayerCredentials> creds;
  int session = 0;
  ServerTestPlayer a{"a"}, b{"b"};
};

}  // namespace

TEST_F(ServerE2ETest, ThreeResetConnectionsGiveFourAttemptsASecondApartAndOneCallback) {
  engine::World::Scope scope(a.world);
  TimedLog log(a.clock);
  server.ClearRecordedRequests();
  // Three resets use up all but the last of the four attempts, so the fourth gets the real reply.
  server.Faults().ResetNext("*/buzzer_quiz", 3);
  int calls = 0;
  std::string text;
  a.net->BuzzerQuizGetInfo([&](const std::string& t) {
    ++calls;
    text = t;
  });
  ASSERT_TRUE(a.RunUntil([&] { return calls > 0; }, 4000, kFrame));
  a.Advance(5, kFrame);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(text.empty());
  EXPECT_EQ(server.RecordedRequests().size(), 4u);
  auto sends = log.TimesOf("[Network Send]");
  auto failures = log.TimesOf("Request Finished with Error");
  ASSERT_EQ(sends.size(), 4u);
  ASSERT_EQ(failures.size(), 3u);
  // Pairs each failure with the send that follows it, first sends[1] with failures[0]. With frames
  // of 0.05 s the gap may lie between 1.0 and 1.05 s.
  for (size_t i = 0; i < 3; ++i) {
    // Each resend waits 1000 ms of clock time from the failure, to the frame.
    double wait = sends[i + 1] - failures[i];
    EXPECT_GE(wait, 1.0 - 1e-9) << i;
    EXPECT_LE(wait, 1.0 + kFrame + 1e-9) << i;
  }
}

TEST_F(ServerE2ETest, EveryCallbackFormGetsOtherErrorAnEmptyTextAndStatusZeroWhenAllAttemptsFail) {
  engine::World::Scope scope(a.world);
  server.ClearRecordedRequests();
  // Three requests of four attempts each make 12, so none gets through. The pattern has to match
  // the addresses of all three.
  server.Faults().ResetNext("*/speed*", 12);
  std::vector<std::tuple<Network::NetworkResultCode, std::string, int>> net;
  std::vector<std::string> texts;
  std::vector<std::pair<std::string, int32_t>> events;
  a.net->SpeedCreate(2, [&](const std::shared_ptr<Network>& n) {
    net.emplace_back(n->ResultCode(), n->DataAsText(), n->StatusCode());
  });
  a.net->SpeedGetInfo([&](const std::string& t) { texts.push_back(t); });
  NetworkParam p;
  p.url = a.net->SPBaseURL() + "/information";
  p.header = a.net->createHeaderBase(a.net->Token(), a.net->DeviceID(), false);
  a.net->RequestCore(p, NetworkManager::TextStatusCallback(
                            [&](const std::string& t, int32_t s) { events.emplace_back(t, s); }));
  ASSERT_TRUE(
      a.RunUntil([&] { return net.size() + texts.size() + events.size() == 3; }, 4000, kFrame));
  a.Advance(5, kFrame);
  ASSERT_EQ(net.size(), 1u);
  EXPECT_EQ(net[0], std::make_tuple(Network::NetworkResultCode::OtherError, std::string(), 0));
  EXPECT_EQ(texts, std::vector<std::string>{""});
  EXPECT_EQ(events, (std::vector<std::pair<std::string, int32_t>>{{"", 0}}));
  EXPECT_EQ(server.RecordedRequests().size(), 12u);
}

TEST_F(ServerE2ETest, AnHttpErrorIsAnErrorAndIsNeverResent) {
  engine::World::Scope scope(a.world);
  server.ClearRecordedRequests();
  // Only one 503 is set up: a resend would get past it and be recorded as a second request.
  server.Faults().FailNext("*/buzzer_quiz/answer/*", 1, 503);
  std::shared_ptr<Network> got;
  a.net->BuzzerQuizAnswer(1, 0, [&](const std::shared_ptr<Network>& n) { got = n; });
  ASSERT_TRUE(a.RunUntil([&] { return got != nullptr; }));
  a.Advance(5);
  EXPECT_EQ(got->ResultCode(), Network::NetworkResultCode::Error);
  EXPECT_EQ(got->StatusCode(), 503);
  EXPECT_EQ(server.RecordedRequests().size(), 1u);
}

TEST_F(ServerE2ETest, PushesOfBothShapesReachEveryListenerInOrder) {
  OpenSocket(a);
  OpenSocket(b);
  engine::World::Scope scope(a.world);
  {
    // A hears of B coming online first. A is told of its own opening before that, and the two
    // can arrive frames apart: wait for the update that shows B connected.
    const int bId = creds[1].id;
    bool told = false;
    // Listens only within this block. The wait uses up the news of B coming online, so that the
    // lists below start with the barrel moves.
    auto once = a.receiver->Listener().Connect([&](const std::string& c, const std::string& d) {
      if (c != "systemSessionUpdate") return;
      auto update = engine::json::Parse(d);
      if (!update || !update->is_object() || !update->contains("guests")) return;
      for (const auto& guest : (*update)["guests"])
        told |=
            guest.is_object() && guest.value("id", 0) == bId && guest.value("is_connected", false);
    });
    ASSERT_TRUE(a.RunUntil([&] { return told; }));
  }
  std::vector<std::pair<std::string, std::string>> first, second;
  auto l1 = a.receiver->Listener().Connect(
      [&](const std::string& c, const std::string& d) { first.emplace_back(c, d); });
  auto l2 = a.receiver->Listener().Connect(
      [&](const std::string& c, const std::string& d) { second.emplace_back(c, d); });
  {
    // The server lets only the player on turn in the owner's last record move the barrel.
    const std::string record = R"({"mode_rule_data":{"order":[)" + std::to_string(creds[1].id) +
                               R"(],"current_order":0}})";
    bool created = false;
    // A has to store the record before B acts: with B's id at index 0 of order and current_order
    // 0, B is the player on turn.
    a.net->ZBKCreate(record, [&](const std::shared_ptr<Network>&) { created = true; });
    ASSERT_TRUE(a.RunUntil([&] { return created; }));
  }
  {
    engine::World::Scope sb(b.world);
    b.net->ZBKSelectHole(3, {});
    b.net->ZBKStartStabbing(3, 5, {});
    b.net->ZBKCancelStabbing({});
  }
  // RunUntil moves only a, so B's frames are run here; without them B's three requests would not
  // go out.
  auto step = [&] {
    b.Frame();
    return first.size() >= 3;
  };
  ASSERT_TRUE(a.RunUntil(step));
  // B leaves the line: the server tells A with a system message.
  {
    engine::World::Scope sb(b.world);
    b.receiver->CloseWebSocket();
  }
  ASSERT_TRUE(a.RunUntil([&] {
    b.Frame();  // B's close goes out through B's own I/O
    return first.size() >= 4;
  }));
  ASSERT_EQ(first.size(), 4u);
  EXPECT_EQ(first[0], std::make_pair(std::string("SelectHole"), std::string(R"({"hole_id":3})")));
  EXPECT_EQ(first[1], std::make_pair(std::string("StartStabbing"),
                                     std::string(R"({"hole_id":3,"sword_id":5})")));
  EXPECT_EQ(first[2], std::make_pair(std::string("CancelStabbing"), std::string()));
  EXPECT_EQ(first[3].first, "systemSessionUpdate");
  auto update = engine::json::Parse(first[3].second);
  ASSERT_TRUE(update && update->is_object()) << first[3].second;
  EXPECT_TRUE(update->contains("owner")) << first[3].second;
  // Both listeners must have received the same channels and texts in the same order, so the checks
  // on the first list hold for the second.
  EXPECT_EQ(first, second);
}

TEST_F(ServerE2ETest, TheServerClosingTheSocketReconnectsAtOnceAndTheNextAttemptTenSecondsLater) {
  OpenSocket(a);
  engine::World::Scope scope(a.world);
  // A socket that has been open a while: its loss is not the accept-and-close kind.
  a.Advance(common::Receiver::StableOpenSeconds + 0.1, kFrame);
  TimedLog log(a.clock);
  int reconnects = 0;
  auto c = a.receiver->OnReconnectListener().Connect([&] { ++reconnects; });
  const int me = creds[0].id;

  // The server closes the socket and refuses the next upgrade.
  server.Faults().RefuseNextUpgrades(1);
  server.CloseSocketsOf(me);
  // Turns true only after the refused upgrade: the first loss is answered at once and leaves no
  // timer, while the second starts the ten-second wait.
  ASSERT_TRUE(a.RunUntil([&] { return a.receiver->ReconnectPending(); }, 4000, kFrame));
  auto closed = log.TimesOf("WebScoket OnClosed");
  auto reconnectsLogged = log.TimesOf("reconnect:");
  ASSERT_EQ(closed.size(), 1u);
  ASSERT_EQ(reconnectsLogged.size(), 1u);
  EXPECT_EQ(reconnectsLogged[0], closed[0]);  // at once, in the same frame
  double refusedAt = log.TimesOf("WebScoket OnError")[0];

  a.Advance(9.5, kFrame);
  EXPECT_FALSE(a.receiver->IsOpen());
  EXPECT_EQ(reconnects, 0);
  EXPECT_EQ(server.OpenSockets(me), 0);
  ASSERT_TRUE(a.RunUntil([&] { return a.receiver->IsOpen(); }, 4000, kFrame));
  reconnectsLogged = log.TimesOf("reconnect:");
  // The first entry is the immediate attempt and the second the delayed one, whose ten seconds
  // count from the refusal and not from the server's close.
  ASSERT_EQ(reconnectsLogged.size(), 2u);
  EXPECT_GE(reconnectsLogged[1] - refusedAt, 10.0 - 1e-9);
  EXPECT_LE(reconnectsLogged[1] - refusedAt, 10.0 + kFrame + 1e-9);
  EXPECT_EQ(reconnects, 1);
  EXPECT_EQ(server.OpenSockets(me), 1);

  // After a successful open, an abrupt drop reconnects at once again; told once per reopen.
  server.CloseSocketsOf(me, /*abrupt=*/true);
  ASSERT_TRUE(a.RunUntil([&] { return reconnects == 2; }, 4000, kFrame));
  // Longer than the ten-second wait, so a timer left over from before would show as a third
  // reconnection.
  a.Advance(12, kFrame);
  EXPECT_EQ(reconnects, 2);
  EXPECT_TRUE(a.receiver->IsOpen());
  EXPECT_EQ(server.OpenSockets(me), 1);
}
