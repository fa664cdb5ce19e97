#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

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

class DevServerPushBatches : public DevServerPushSocket {
 protected:
  ServerSettings Settings() override {
    ServerSettings s;
    // The reader's buffers fill after a few frames, so the rest queue and leave in batches.
    s.pushSendBufferBytes = 8 * 1024;
    return s;
  }
};

// A reader that reads nothing for a while has frames of every length form (7-bit, 16-bit and
// 64-bit, on each side of each bound) queue up and leave many to a write; it pings in the middle
// of it. Every frame arrives whole, once and in order, and the pong comes among them.
TEST_F(DevServerPushBatches, FramesOfEveryLengthLeaveInBatchesWholeAndInOrderWithPongsBetween) {
  int sessionId = CreateSession(2);
  auto reader = SocketFor(1);
  ASSERT_TRUE(reader->ReadSystemFrame());
  auto sender = ClientFor(0);
  sender.SetKeepAlive(true);
  // Numbers of three digits keep the envelope's length the same for every frame.
  auto post = [&](int seq, std::size_t pad) {
    nlohmann::json message = {{"seq", seq}, {"pad", std::string(pad, 'x')}};
    return sender.Post(CommandsOf(sessionId), Command("Size", &message)).status;
  };
  ASSERT_EQ(post(100, 0), 200u);
  auto first = reader->ReadFrame();
  ASSERT_TRUE(first);
  const std::size_t envelope = first->size();
  ASSERT_LT(envelope, 120u);

  const std::vector<std::size_t> sizes = {envelope + 1, 125,   126,   127,  65535,
                                          65536,        65537, 300000, 200};
  constexpr int kRounds = 8;
  std::vector<std::size_t> expected;
  for (int r = 0; r < kRounds; ++r) expected.insert(expected.end(), sizes.begin(), sizes.end());
  std::atomic<bool> halfSent{false};
  std::atomic<bool> pinged{false};
  std::atomic<int> failed{0};
  std::thread posting([&] {
    for (std::size_t i = 0; i < expected.size(); ++i) {
      if (i == expected.size() / 2) {
        halfSent = true;
        while (!pinged) std::this_thread::sleep_for(1ms);
        // The pong is queued before the second half's frames.
        std::this_thread::sleep_for(100ms);
      }
      if (post(101 + static_cast<int>(i), expected[i] - envelope) != 200u) ++failed;
    }
  });
  while (!halfSent) std::this_thread::sleep_for(1ms);
  EXPECT_TRUE(reader->Ping());
  pinged = true;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    auto frame = reader->ReadFrame();
    if (!frame) {
      ADD_FAILURE() << "frame " << i << " of " << expected.size() << " never came";
      break;
    }
    auto json = nlohmann::json::parse(*frame, nullptr, false);
    if (frame->size() != expected[i] || !json.is_object() ||
        json["message"]["seq"] != 101 + static_cast<int>(i)) {
      ADD_FAILURE() << "frame " << i << ": " << frame->size() << " bytes, expected "
                    << expected[i] << ": " << frame->substr(0, 80);
      break;
    }
  }
  posting.join();
  EXPECT_EQ(failed.load(), 0);
  EXPECT_EQ(reader->PongsSeen(), 1);
  EXPECT_EQ(server->OpenSockets(players[1].id), 1);
}

}  // namespace
}  // namespace devserver::testing
