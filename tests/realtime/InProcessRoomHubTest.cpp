/*
 * Drives a room client against a hub in the same process, with Service moving the client and
 * Advance moving the hub's own clock. One test follows the delay in each direction; the other
 * destroys the hub under a connected client.
 */
#include <gtest/gtest.h>

#include "devtools/rooms/InProcessRoomHub.h"
#include "devtools/server/RoomTicket.h"
#include "platform/realtime/RoomClient.h"
#include "support/RoomRig.h"

namespace {

struct Cause : platform::RoomCallbacks {
  // Stays empty until a disconnect is reported.
  std::optional<platform::DisconnectCause> cause;
  void OnDisconnected(platform::DisconnectCause c) override { cause = c; }
};

}  // namespace

TEST(InProcessRoomHub, RunsOnItsOwnClockWithALatencyEachWay) {
  roomserver::InProcessRoomHub hub;
  hub.SetLatency(0.25);
  engine::ManualClock clientClock;
  platform::RoomClient client(clientClock, hub.Factory());
  ASSERT_TRUE(client.Connect({roomtest::kAppId, "u1", roomtest::RoomRig::TicketFor("u1"), "u1"}));
  client.Service();
  // With 0.25 each way, the hello is still travelling at 0.2. It has arrived by 0.3, and the
  // welcome sent then is due by 0.55, which the last Advance reaches.
  hub.Advance(0.2);
  client.Service();
  EXPECT_EQ(client.State(), platform::RoomClientState::Connecting);
  hub.Advance(0.1);  // the hello arrived; the welcome is on its way
  client.Service();
  EXPECT_EQ(client.State(), platform::RoomClientState::Connecting);
  hub.Advance(0.25);
  client.Service();
  EXPECT_TRUE(client.IsConnectedAndReady());
  EXPECT_EQ(hub.Logic().ConnectionCount(), 1u);
}

TEST(InProcessRoomHub, AHubThatGoesAwayLeavesItsClientsDisconnected) {
  auto hub = std::make_unique<roomserver::InProcessRoomHub>();
  engine::ManualClock clientClock;
  platform::RoomClient client(clientClock, hub->Factory());
  Cause cause;
  client.AddCallbackTarget(&cause);
  ASSERT_TRUE(client.Connect({roomtest::kAppId, "u1", roomtest::RoomRig::TicketFor("u1"), ""}));
  client.Service();
  client.Service();
  ASSERT_TRUE(client.IsConnectedAndReady());
  hub.reset();
  // The client learns of the loss in its next Service call.
  client.Service();
  EXPECT_EQ(cause.cause, platform::DisconnectCause::ConnectionLost);
}
