#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "DevServerFixture.h"

namespace devserver::testing {
namespace {

using namespace std::chrono_literals;

constexpr int kMembers = 8;
constexpr int kSenders = 8;
constexpr int kLanes = 4;  // commands of one sender in flight at once
constexpr int kCommandsPerLane = 60;

// With the sockets on one push thread, and spread unevenly over three.
class DevServerPushLoad : public DevServerFixture,
                          public ::testing::WithParamInterface<std::size_t> {
 protected:
  ServerSettings Settings() override {
    ServerSettings s;
    s.playerCount = kMembers;
    s.pushThreads = GetParam();
    // Small enough that the senders outrun the readers long before the run ends.
    s.socketQueueLimit = 64;
    return s;
  }
};

// Eight members each send from four connections at once to a session of eight, all of whom
// read: every reader gets every frame once, each lane's frames in the order sent, and no socket
// is dropped, however far the senders get ahead of the readers.
TEST_P(DevServerPushLoad, EveryFrameReachesEveryReaderInOrderAndNoSocketDrops) {
  int sessionId = CreateSession(kMembers);
  std::string commands = SessionPath(sessionId) + "/general_game/commands";

  struct Reader {
    std::unique_ptr<DevServerTestSocket> socket;
    std::vector<int> last = std::vector<int>(kSenders * kLanes, -1);
    int received = 0;
    int outOfOrder = 0;
    bool closed = false;
  };
  std::vector<Reader> readers(kMembers);
  for (int i = 0; i < kMembers; ++i) {
    readers[static_cast<std::size_t>(i)].socket = std::make_unique<DevServerTestSocket>(20s);
    ASSERT_TRUE(readers[static_cast<std::size_t>(i)].socket->Connect(
        port, players[static_cast<std::size_t>(i)]));
  }
  // A command goes to every member but its sender.
  constexpr int kExpected = (kSenders - 1) * kLanes * kCommandsPerLane;
  std::vector<std::thread> threads;
  for (auto& reader : readers) {
    threads.emplace_back([&reader] {
      while (reader.received < kExpected) {
        auto frame = reader.socket->ReadFrame();
        if (!frame) {
          reader.closed = true;
          return;
        }
        auto json = nlohmann::json::parse(*frame, nullptr, false);
        if (!json.contains("message") || !json["message"].contains("lane")) continue;
        int lane = json["message"]["lane"];
        if (lane < 0 || lane >= kSenders * kLanes) continue;
        int seq = json["message"]["seq"];
        auto& last = reader.last[static_cast<std::size_t>(lane)];
        if (seq != last + 1) ++reader.outOfOrder;
        last = seq;
        ++reader.received;
      }
    });
  }
  std::atomic<int> failedPosts{0};
  std::atomic<int> heldBack{0};
  for (int s = 0; s < kSenders; ++s) {
    for (int l = 0; l < kLanes; ++l) {
      threads.emplace_back([&, s, l] {
        DevServerTestClient client(port, players[static_cast<std::size_t>(s)]);
        client.SetKeepAlive(true);
        int lane = s * kLanes + l;
        for (int seq = 0; seq < kCommandsPerLane;) {
          nlohmann::json message = {{"lane", lane}, {"seq", seq}};
          auto reply = client.Post(commands, Command("Load", &message));
          if (reply.status == 503) {
            // Held back: the readers are behind. Try again when told.
            ++heldBack;
            std::this_thread::sleep_for(5ms);
            continue;
          }
          if (reply.status != 200) {
            ADD_FAILURE() << "lane " << lane << " seq " << seq << ": " << reply.status << " "
                          << reply.body;
            ++failedPosts;
            return;
          }
          ++seq;
        }
      });
    }
  }
  for (auto& t : threads) t.join();

  EXPECT_EQ(failedPosts.load(), 0);
  for (int i = 0; i < kMembers; ++i) {
    const auto& reader = readers[static_cast<std::size_t>(i)];
    EXPECT_FALSE(reader.closed) << "reader " << i << " was dropped after " << reader.received;
    EXPECT_EQ(reader.received, kExpected) << "reader " << i;
    EXPECT_EQ(reader.outOfOrder, 0) << "reader " << i;
  }
  EXPECT_EQ(server->OpenSockets(players[0].id), 1);
}
INSTANTIATE_TEST_SUITE_P(PushThreads, DevServerPushLoad, ::testing::Values(1u, 3u));

// A member connected but reading nothing, with frames large enough to fill its TCP buffers.
class DevServerSilentReader : public DevServerFixture {
 protected:
  ServerSettings Settings() override {
    ServerSettings s;
    s.socketQueueLimit = 16;
    s.socketStallTimeout = stall;
    s.holdBackLimit = holdBack;
    return s;
  }
  // Posts until `limit` commands went through, trying a 503 again; with lastRefusal, stops at
  // the first refusal instead and keeps it there. Returns the statuses seen.
  std::map<unsigned, int> PostLarge(int sessionId, int limit, HttpResult* lastRefusal = nullptr) {
    std::string commands = SessionPath(sessionId) + "/general_game/commands";
    auto client = ClientFor(0);
    client.SetKeepAlive(true);
    std::map<unsigned, int> statuses;
    for (int seq = 0; seq < limit;) {
      nlohmann::json message = {{"seq", seq}, {"pad", std::string(16 * 1024, 'x')}};
      auto reply = client.Post(commands, Command("Large", &message));
      ++statuses[reply.status];
      if (reply.status == 200) {
        ++seq;
      } else {
        if (lastRefusal) *lastRefusal = reply;
        if (lastRefusal || reply.status != 503) break;
      }
    }
    return statuses;
  }
  std::chrono::milliseconds stall{300ms};
  std::chrono::milliseconds holdBack{5s};
};

TEST_F(DevServerSilentReader, IsDroppedWhileTheOthersGetEveryFrame) {
  int sessionId = CreateSession(3);
  auto silent = SocketFor(2);
  auto reader = SocketFor(1);
  constexpr int kCommands = 600;  // about 10 MB for each reader
  int received = 0;
  std::thread reading([&] {
    while (received < kCommands) {
      auto frame = reader->ReadChannelFrame();
      if (!frame) return;
      if ((*frame)["message"].value("seq", -1) == received) ++received;
    }
  });
  auto statuses = PostLarge(sessionId, kCommands);
  reading.join();
  EXPECT_EQ(statuses[200], kCommands);
  EXPECT_EQ(received, kCommands);
  EXPECT_EQ(server->OpenSockets(players[2].id), 0) << "the silent socket was kept";
  EXPECT_EQ(server->OpenSockets(players[1].id), 1);
}

class DevServerHeldTooLong : public DevServerSilentReader {
 protected:
  void SetUp() override {
    stall = 10s;
    holdBack = 200ms;
    DevServerSilentReader::SetUp();
  }
};

TEST_F(DevServerHeldTooLong, IsAnswered503WithRetryAfter) {
  int sessionId = CreateSession(2);
  auto silent = SocketFor(1);
  HttpResult refusal;
  auto statuses = PostLarge(sessionId, 5000, &refusal);
  ASSERT_EQ(refusal.status, 503u) << "statuses seen: " << statuses.size();
  EXPECT_EQ(refusal.headers["retry-after"], "1");
  EXPECT_EQ(server->OpenSockets(players[1].id), 1) << "a socket within its stall time is kept";
}

}  // namespace
}  // namespace devserver::testing
