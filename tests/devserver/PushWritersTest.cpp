#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "DevServerFixture.h"

namespace devserver::testing {
namespace {

using namespace std::chrono_literals;

class DevServerPushWriters : public DevServerFixture {
 protected:
  ServerSettings Settings() override {
    ServerSettings s;
    s.pushThreads = 2;
    // Small buffers keep a reader that does not read with writes under way.
    s.pushSendBufferBytes = 8 * 1024;
    return s;
  }

  bool WaitForSockets(int index, int count) {
    auto until = std::chrono::steady_clock::now() + 5s;
    while (server->OpenSockets(players[static_cast<std::size_t>(index)].id) != count) {
      if (std::chrono::steady_clock::now() > until) return false;
      std::this_thread::sleep_for(2ms);
    }
    return true;
  }
};

// Reads channel frames of one round until `count` arrived or the socket closed; the numbers of
// the frames seen must run 0, 1, 2, ...
struct RoundReader {
  int round = 0;
  int received = 0;
  int outOfOrder = 0;
  void ReadFrom(DevServerTestSocket& socket, int count) {
    while (received < count) {
      auto frame = socket.ReadChannelFrame();
      if (!frame) return;
      if ((*frame)["message"].value("round", -1) != round) continue;
      if ((*frame)["message"].value("seq", -1) != received) ++outOfOrder;
      ++received;
    }
  }
};

enum class Ending { ServerCloses, ServerResets, ClientResets };

// A socket whose frames are still being written when it ends goes alone: the frames queued
// before a clean close still reach it, in order and ahead of the close; the other reader of the
// session gets every frame; the user connects again and is served.
TEST_F(DevServerPushWriters, ASocketEndedWhileItsFramesAreWrittenGoesAlone) {
  struct Case {
    Ending ending;
    const char* name;
  };
  const std::vector<Case> cases = {{Ending::ServerCloses, "the server closes it"},
                                   {Ending::ServerResets, "the server resets it"},
                                   {Ending::ClientResets, "the client resets it"}};
  int sessionId = CreateSession(3);
  std::string commands = SessionPath(sessionId) + "/general_game/commands";
  auto sender = ClientFor(0);
  sender.SetKeepAlive(true);
  // Far more than the socket's and the reader's buffers hold.
  constexpr int kFrames = 200;
  const std::string pad(24 * 1024, 'x');

  for (int round = 0; round < static_cast<int>(cases.size()); ++round) {
    const Case& c = cases[static_cast<std::size_t>(round)];
    SCOPED_TRACE(c.name);
    auto steady = SocketFor(1);
    auto ended = SocketFor(2);
    RoundReader steadyFrames{round};
    std::thread reading([&] { steadyFrames.ReadFrom(*steady, kFrames); });
    for (int seq = 0; seq < kFrames; ++seq) {
      nlohmann::json message = {{"round", round}, {"seq", seq}, {"pad", pad}};
      ASSERT_EQ(sender.Post(commands, Command("Burst", &message)).status, 200u) << seq;
    }

    RoundReader endedFrames{round};
    switch (c.ending) {
      case Ending::ServerCloses:
        server->CloseSocketsOf(players[2].id);
        endedFrames.ReadFrom(*ended, kFrames);
        EXPECT_EQ(endedFrames.received, kFrames);
        EXPECT_TRUE(ended->WaitClosed());
        EXPECT_TRUE(ended->LastCloseWasClean());
        break;
      case Ending::ServerResets:
        server->CloseSocketsOf(players[2].id, true);
        endedFrames.ReadFrom(*ended, kFrames);
        EXPECT_LT(endedFrames.received, kFrames);
        EXPECT_FALSE(ended->LastCloseWasClean());
        break;
      case Ending::ClientResets:
        ended->Reset();
        break;
    }
    EXPECT_EQ(endedFrames.outOfOrder, 0);
    EXPECT_TRUE(WaitForSockets(2, 0));
    reading.join();
    EXPECT_EQ(steadyFrames.received, kFrames);
    EXPECT_EQ(steadyFrames.outOfOrder, 0);
    EXPECT_EQ(server->OpenSockets(players[1].id), 1);

    auto again = SocketFor(2);
    nlohmann::json message = {{"round", round}, {"again", true}};
    ASSERT_EQ(sender.Post(commands, Command("Again", &message)).status, 200u);
    auto frame = again->ReadChannelFrame();
    ASSERT_TRUE(frame);
    EXPECT_EQ((*frame)["identifier"]["channel"], "Again");
  }
}

// However a socket ends, once the client has seen the end the server counts the socket gone,
// although the socket's own thread saw the end and the count is kept on the server's thread.
TEST_F(DevServerPushWriters, TheCountOfSocketsNeverLagsBehindWhatTheClientSaw) {
  enum class End { ClientCloses, ServerCloses, ServerResets };
  struct Case {
    End end;
    const char* name;
  };
  const std::vector<Case> cases = {{End::ClientCloses, "the client closes"},
                                   {End::ServerCloses, "the server closes"},
                                   {End::ServerResets, "the server resets"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int round = 0; round < 20; ++round) {
      auto socket = SocketFor(1);
      ASSERT_EQ(server->OpenSockets(players[1].id), 1);
      switch (c.end) {
        case End::ClientCloses:
          socket->Close();
          break;
        case End::ServerCloses:
        case End::ServerResets:
          server->CloseSocketsOf(players[1].id, c.end == End::ServerResets);
          ASSERT_TRUE(socket->WaitClosed());
          break;
      }
      ASSERT_EQ(server->OpenSockets(players[1].id), 0) << "round " << round;
    }
  }
}

// The server stops at once with frames still being written on every push thread.
TEST_F(DevServerPushWriters, StopsWithWritesUnderWay) {
  int sessionId = CreateSession(4);
  std::vector<std::unique_ptr<DevServerTestSocket>> silent;
  for (int i = 1; i < 4; ++i) silent.push_back(SocketFor(i));
  auto sender = ClientFor(0);
  sender.SetKeepAlive(true);
  nlohmann::json message = {{"pad", std::string(64 * 1024, 'x')}};
  for (int i = 0; i < 40; ++i) {
    ASSERT_EQ(
        sender.Post(SessionPath(sessionId) + "/general_game/commands", Command("Big", &message))
            .status,
        200u);
  }
  auto before = std::chrono::steady_clock::now();
  server->Stop();
  EXPECT_LT(std::chrono::steady_clock::now() - before, 2s);
  for (auto& socket : silent) EXPECT_TRUE(socket->WaitClosed());
  EXPECT_NE(server->Start(0), 0) << "and it starts again";
}

}  // namespace
}  // namespace devserver::testing
