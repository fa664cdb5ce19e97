/*
 * Checks the room tickets that the game server hands out over HTTP, first as signed text and then
 * as the pass a room server accepts. The request tests fetch a ticket with a member's client and
 * either verify it directly with the run key or connect a room client with it. Server, verifier
 * and room server share one process, so they can share RoomTicket::RunKey(). One plain test needs
 * no server: it issues a ticket under a fixed key and changes one input at a time.
 */
#include <gtest/gtest.h>

#include "DevServerFixture.h"
#include "devtools/rooms/LoopbackRoomServer.h"
#include "devtools/server/RoomTicket.h"
#include "engine/Driver.h"
#include "engine/World.h"
#include "platform/realtime/RoomClient.h"
#include "platform/realtime/TcpRoomTransport.h"

namespace devserver::testing {

using devserver::RoomTicket;

class RoomTicketRequest : public DevServerFixture {
 protected:
  void SetUp() override {
    DevServerFixture::SetUp();
    sessionId = CreateSession(2);
  }
  std::string TicketPath(int session, const std::string& query = "?app_id=martial-app") {
    return SessionPath(session) + "/room_ticket" + query;
  }
  int sessionId = 0;
};

TEST_F(RoomTicketRequest, AMemberGetsATicketForItsRoomUserIdAndTheApp) {
  auto reply = ClientFor(1).Get(TicketPath(sessionId));
  ASSERT_EQ(reply.status, 200u) << reply.body;
  // Session 7 and player id 12 would give "7_12", so the same player has another room user id in
  // each session.
  std::string userId = std::to_string(sessionId) + "_" + std::to_string(players[1].id);
  EXPECT_EQ(reply.json["user_id"], userId);
  EXPECT_EQ(reply.json["app_id"], "martial-app");
  std::string ticket = reply.json["ticket"];
  int64_t now = RoomTicket::UnixNow();
  EXPECT_TRUE(RoomTicket::Verify(RoomTicket::RunKey(), ticket, "martial-app", userId, now));
  EXPECT_FALSE(RoomTicket::Verify(RoomTicket::RunKey(), ticket, "martial-app",
                                  std::to_string(sessionId) + "_" + std::to_string(players[0].id),
                                  now));
  EXPECT_FALSE(RoomTicket::Verify(RoomTicket::RunKey(), ticket, "other-app", userId, now));
  EXPECT_FALSE(RoomTicket::Verify(RoomTicket::RunKey(), ticket, "martial-app", userId,
                                  now + RoomTicket::kLifetimeSeconds + 1));
}

TEST_F(RoomTicketRequest, OnlyMembersWithAnAppIdGetOne) {
  EXPECT_EQ(ClientFor(2).Get(TicketPath(sessionId)).status, 403u);
  EXPECT_EQ(ClientFor(0).Get(TicketPath(sessionId, "")).status, 400u);
  EXPECT_EQ(ClientFor(0).Get(TicketPath(sessionId, "?app_id=" + std::string(65, 'a'))).status,
            400u);
  // A client made from the port alone has no player behind it, hence 401, where a known player
  // outside the session gets 403.
  EXPECT_EQ(DevServerTestClient(port).Get(TicketPath(sessionId)).status, 401u);
}

TEST(RoomTicket, ATamperedTicketIsRefused) {
  std::string t = RoomTicket::Issue("key", "app", "1_2", 2000);
  EXPECT_TRUE(RoomTicket::Verify("key", t, "app", "1_2", 1999));
  // The expiry second itself is already too late: with 2000 as the expiry, 1999 passes and 2000
  // fails.
  EXPECT_FALSE(RoomTicket::Verify("key", t, "app", "1_2", 2000));
  // Searching from index 3 skips the dot of "v1." and finds the one after the expiry, so
  // "v1.2000.rest" becomes "v1.9999.rest" with its old signature.
  std::string later = "v1.9999" + t.substr(t.find('.', 3));
  EXPECT_FALSE(RoomTicket::Verify("key", later, "app", "1_2", 1999));
  EXPECT_FALSE(RoomTicket::Verify("", t, "app", "1_2", 1999));
  EXPECT_FALSE(RoomTicket::Verify("key", t.substr(0, t.size() - 1), "app", "1_2", 1999));
  // Lengths are signed too: the same text split otherwise is another ticket.
  EXPECT_FALSE(RoomTicket::Verify("key", t, "app1", "_2", 1999));
}

TEST_F(RoomTicketRequest, TheTicketAdmitsTheMemberToTheRoomServer) {
  auto reply = ClientFor(0).Get(TicketPath(sessionId));
  ASSERT_EQ(reply.status, 200u);
  roomserver::LoopbackRoomServer rooms;
  // Start must come before the transport is built, because Port() is read for the address below.
  ASSERT_NE(rooms.Start(), 0);
  engine::Driver driver;
  driver.SetIoSlice(0.001);
  auto& world = driver.AddWorld("player");
  auto& client = platform::RoomClient::Of(world);
  client.SetTransportFactory(std::make_shared<platform::TcpRoomTransportFactory>(
      world.Io(), platform::RoomServerAddress{"127.0.0.1", rooms.Port()}));
  ASSERT_TRUE(client.Connect({"martial-app", reply.json["user_id"], reply.json["ticket"], "Aoi"}));
  // Connect only begins the attempt; the driver has to run before the client can become ready.
  ASSERT_TRUE(driver.RunUntil([&] { return client.IsConnectedAndReady(); }, 600));
  rooms.Stop();
}

}  // namespace devserver::testing
