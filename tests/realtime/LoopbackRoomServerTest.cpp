/*
 * Runs the room server over real TCP on the loopback address and checks that it withstands bad
 * input, reports a port it cannot take, and stops promptly. RoomRig supplies the server and proper
 * clients, and its RunUntil drives them until a condition holds. Raw sockets go around the client
 * to send bytes that a proper client would not.
 */
#include <gtest/gtest.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>
#include <chrono>
#include <random>

#include "devtools/rooms/LoopbackRoomServer.h"
#include "platform/realtime/RoomWire.h"
#include "support/RoomRig.h"

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using roomtest::Backend;
using roomtest::RoomRig;

namespace {

// Puts a four-byte length, lowest byte first, ahead of the body; 300 becomes 2c 01 00 00. The
// length is passed separately so that a frame can claim a size its body does not have.
std::string Framed(const std::string& body, uint32_t length) {
  std::string out(4, '\0');
  for (int i = 0; i < 4; ++i) out[i] = static_cast<char>((length >> (8 * i)) & 0xff);
  return out + body;
}

// Writes and then waits for the server to hang up; true when it did.
bool ServerHangsUpAfter(asio::io_context& io, uint16_t port, const std::string& bytes) {
  tcp::socket socket(io);
  boost::system::error_code ec;
  socket.connect({asio::ip::make_address("127.0.0.1"), port}, ec);
  // A failed connect must not count as a hang-up, or a server that had died would pass the test.
  if (ec) return false;
  asio::write(socket, asio::buffer(bytes), ec);
  char sink[4096];
  // Whatever the server says (a goodbye frame) is read until it closes the stream.
  while (!ec) socket.read_some(asio::buffer(sink), ec);
  // A reset counts as well as a clean end, because TCP may answer with one when a socket is closed
  // with bytes still unread.
  return ec == asio::error::eof || ec == asio::error::connection_reset;
}

}  // namespace

TEST(LoopbackRoomServer, AThousandGarbageFramesLeaveAGoodClientWorking) {
  RoomRig rig(Backend::Loopback);
  ASSERT_TRUE(rig.AddConnected(2));
  ASSERT_TRUE(rig.GatherInRoom("r"));
  uint16_t port = rig.Server()->Port();
  asio::io_context io;
  // A fixed seed gives the same garbage in every run, so a failure can be repeated.
  std::mt19937 random(20);
  int hungUp = 0;
  for (int i = 0; i < 1000; ++i) {
    // One to 200 bytes, never none, as the empty frame has its own case.
    std::string body(1 + random() % 200, '\0');
    for (auto& c : body) c = static_cast<char>(random());
    std::string bytes;
    switch (i % 4) {
      case 0:
        bytes = Framed(body, static_cast<uint32_t>(body.size()));
        break;  // noise
      case 1:
        bytes = Framed("", 0);
        break;  // empty frame
      case 2:
        // The length is one past the limit while the body is short, so the server must refuse on
        // the length alone rather than wait for bytes that never come.
        bytes = Framed(body, platform::wire::kMaxFrameBytes + 1);
        break;   // too long
      case 3: {  // a well-formed hello with a forged ticket
        platform::wire::Hello hello{platform::wire::kVersion, roomtest::kAppId, "u1", "forged", ""};
        auto frame = platform::wire::Encode(platform::wire::ClientMessage(hello));
        // Framed with its true length, so that the ticket is what gets it refused.
        bytes = Framed(frame, static_cast<uint32_t>(frame.size()));
        break;
      }
    }
    hungUp += ServerHangsUpAfter(io, port, bytes) ? 1 : 0;
  }
  EXPECT_EQ(hungUp, 1000);
  // The players in the room never noticed; a forged hello for u1 did not push u1 out.
  ASSERT_TRUE(rig[0].client->RaiseEvent(9, platform::RoomValue(int32_t(1)),
                                        platform::ReceiverGroup::Others));
  ASSERT_TRUE(rig.RunUntil([&] { return rig[1].log->Has("event 9 from 1"); }));
  EXPECT_TRUE(rig[0].client->IsConnected());
  // A newcomer shows that the server still admits and seats players, not only that old connections
  // survive.
  auto& late = rig.AddPlayer("u3");
  ASSERT_TRUE(rig.Connect(late));
  ASSERT_TRUE(late.client->JoinRoom("r"));
  ASSERT_TRUE(rig.RunUntil([&] { return late.client->InRoom(); }));
}

TEST(LoopbackRoomServer, ListensOnLoopbackOnly) {
  roomserver::LoopbackRoomServer server;
  uint16_t port = server.Start();
  ASSERT_NE(port, 0);
  EXPECT_EQ(server.Address(), "127.0.0.1:" + std::to_string(port));
  roomserver::LoopbackRoomServer second;
  // The first server still holds this port, so the second cannot listen and returns 0.
  EXPECT_EQ(second.Start(port), 0);
  EXPECT_FALSE(second.LastError().empty());
}

TEST(LoopbackRoomServer, AClientThatCannotReachItReportsTheConnectFailure) {
  RoomRig rig(Backend::Loopback);
  rig.Server()->Stop();
  auto& p = rig.AddPlayer("u1");
  // Connect still returns true with the server stopped: the failure arrives later, through the
  // log.
  ASSERT_TRUE(p.client->Connect({roomtest::kAppId, "u1", RoomRig::TicketFor("u1"), ""}));
  ASSERT_TRUE(rig.RunUntil([&] { return !p.client->IsConnected(); }));
  EXPECT_EQ(p.log->cause, platform::DisconnectCause::ExceptionOnConnect);
}

// Whether the server's thread sleeps at once or stays awake polling after work, it relays, runs
// work handed to it, and stops without waiting out its time awake.
TEST(LoopbackRoomServer, RelaysAndStopsAtOnceHoweverLongItsThreadStaysAwake) {
  for (auto stayAwake : {std::chrono::microseconds(0), std::chrono::microseconds(200),
                         std::chrono::microseconds(std::chrono::seconds(30))}) {
    SCOPED_TRACE(stayAwake.count());
    roomserver::RoomServerSettings settings;
    settings.stayAwake = stayAwake;
    RoomRig rig(Backend::Loopback, settings);
    ASSERT_TRUE(rig.AddConnected(2));
    ASSERT_TRUE(rig.GatherInRoom("r"));
    for (int32_t i = 1; i <= 3; ++i) {
      ASSERT_TRUE(
          rig[0].client->RaiseEvent(9, platform::RoomValue(i), platform::ReceiverGroup::Others));
      // Waiting for each event before raising the next lets the server's thread run out of work in
      // between.
      ASSERT_TRUE(rig.RunUntil([&] { return rig[1].log->events.size() == size_t(i); }));
    }
    size_t rooms = 0;
    // The work must be finished when this returns, since it writes to a local that is read
    // straight after.
    rig.Server()->RunOnServer(
        [&](roomserver::RoomServerLogic& logic) { rooms = logic.RoomCount(); });
    EXPECT_EQ(rooms, 1u);
    auto start = std::chrono::steady_clock::now();
    rig.Server()->Stop();
    // Ten seconds lies well under the longest stay-awake time of thirty, so a Stop that waited it
    // out would fail, while a slow machine still has room.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    ASSERT_TRUE(rig.RunUntil([&] { return !rig[0].client->IsConnected(); }));
  }
}
