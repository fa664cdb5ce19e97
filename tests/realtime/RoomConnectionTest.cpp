/*
 * Checks how a connection to the room service begins and the ways it can end, each with its cause.
 * Connect only starts the attempt; RunUntil then drives the rig until the wanted state shows, and
 * the player's log holds the callbacks as lines plus the last cause. The tests are parameterized,
 * and the rig may have an in-process hub or a loopback server, so Hub and Server are checked for
 * null before use.
 */
#include "RoomSuite.h"
#include "devtools/rooms/InProcessRoomHub.h"
#include "devtools/rooms/LoopbackRoomServer.h"
#include "devtools/server/RoomTicket.h"

using platform::DisconnectCause;
using platform::RoomClientState;
using roomtest::kAppId;
using roomtest::RoomRig;

class RoomConnection : public RoomSuite {};
ROOM_SUITE(RoomConnection);

TEST_P(RoomConnection, AValidTicketConnectsAndReportsReadyWithARegionAndServerTime) {
  auto& p = rig.AddPlayer("5012_77");
  ASSERT_TRUE(rig.Connect(p));
  // Comparing the whole log also proves the order, and that nothing else was reported.
  EXPECT_EQ(p.log->lines, (std::vector<std::string>{"connected", "ready"}));
  EXPECT_EQ(p.client->CloudRegion(), "local");
  EXPECT_TRUE(p.client->IsConnectedAndReady());
  EXPECT_EQ(p.client->UserId(), "5012_77");
}

TEST_P(RoomConnection, TicketsThatDoNotAdmitThisAppAndUserAreRefused) {
  // Apart from the empty one, each ticket is wrong in a single point: the user, the app, the
  // expiry or the signing key. An expiry of now + 60 is still good, now - 1 has passed.
  struct Case {
    const char* name;
    std::string ticket;
  } cases[] = {
      {"empty", ""},
      {"another user's", RoomRig::TicketFor("5012_78")},
      {"another app's",
       devserver::RoomTicket::Issue(devserver::RoomTicket::RunKey(), "other", "5012_77",
                                    devserver::RoomTicket::UnixNow() + 60)},
      {"expired", devserver::RoomTicket::Issue(devserver::RoomTicket::RunKey(), kAppId, "5012_77",
                                               devserver::RoomTicket::UnixNow() - 1)},
      {"another key's", devserver::RoomTicket::Issue("not the key", kAppId, "5012_77",
                                                     devserver::RoomTicket::UnixNow() + 60)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new player for each row, so that the cause of an earlier refusal cannot satisfy a later
    // check.
    auto& p = rig.AddPlayer("5012_77");
    ASSERT_TRUE(p.client->Connect({kAppId, "5012_77", c.ticket, "nick"}));
    ASSERT_TRUE(rig.RunUntil([&] { return !p.client->IsConnected(); }));
    EXPECT_EQ(p.log->cause, DisconnectCause::InvalidAuthentication);
    EXPECT_FALSE(p.log->Has("connected"));
  }
}

TEST_P(RoomConnection, ASecondLoginOfTheSameUserEndsTheFirstWithItsCause) {
  auto& first = rig.AddPlayer("u1");
  auto& other = rig.AddPlayer("u2");
  ASSERT_TRUE(rig.Connect(first));
  ASSERT_TRUE(rig.Connect(other));
  ASSERT_TRUE(rig.GatherInRoom("r"));
  // The references first and other are used again below, so adding a player must not move those
  // already there.
  auto& second = rig.AddPlayer("u1");
  ASSERT_TRUE(rig.Connect(second));
  // Both signs are awaited because they reach two different clients, in no order the test can rely
  // on.
  ASSERT_TRUE(
      rig.RunUntil([&] { return !first.client->IsConnected() && other.log->Has("left 1"); }));
  EXPECT_EQ(first.log->cause, DisconnectCause::DuplicateLogin);
  EXPECT_TRUE(second.client->IsConnectedAndReady());
}

TEST_P(RoomConnection, AKilledConnectionGivesACauseThereAndALeaveElsewhere) {
  ASSERT_TRUE(rig.AddConnected(3));
  ASSERT_TRUE(rig.GatherInRoom("r"));
  // Indexes count from 0 and actors from 1, so rig[1] is the player the others see as "left 2".
  ASSERT_TRUE(rig.DropClient(rig[1]));
  ASSERT_TRUE(rig.RunUntil(
      [&] { return !C(1).IsConnected() && L(0).Has("left 2") && L(2).Has("left 2"); }));
  EXPECT_EQ(L(1).cause, DisconnectCause::ConnectionLost);
  EXPECT_FALSE(C(1).InRoom());
  EXPECT_EQ(C(0).Room()->PlayerCount(), 2);
}

TEST_P(RoomConnection, DisconnectEndsTheRoomForTheOthers) {
  ASSERT_TRUE(rig.AddConnected(2));
  ASSERT_TRUE(rig.GatherInRoom("r"));
  C(0).Disconnect();
  // Checked without a step in between: a disconnect the client asks for is reported within the
  // call.
  EXPECT_EQ(L(0).cause, DisconnectCause::DisconnectByClientLogic);
  ASSERT_TRUE(rig.RunUntil([&] { return L(1).Has("master 2"); }));
  // No further wait here: the leave must be reported no later than the change of master.
  EXPECT_TRUE(L(1).Has("left 1"));
  EXPECT_TRUE(C(1).IsMasterClient());
}

TEST_P(RoomConnection, AClientThatHearsNothingForTenSecondsTimesOut) {
  auto& p = rig.AddPlayer("u1");
  ASSERT_TRUE(rig.Connect(p));
  // The client's own silence check: a server that stops answering looks like this.
  if (rig.Hub()) rig.Hub()->SetLatency(60);
  if (rig.Server()) rig.Server()->Stop();
  ASSERT_TRUE(rig.RunUntil([&] { return !p.client->IsConnected(); }, 30 * 12));
  // A stopped server closes its stream, which the client may notice as a loss before its silence
  // check fires; a slow hub stays open and merely quiet.
  EXPECT_TRUE(p.log->cause == DisconnectCause::ClientTimeout ||
              p.log->cause == DisconnectCause::ConnectionLost);
}

TEST_P(RoomConnection, APauseLongerThanTheKeepAliveInBackgroundDisconnects) {
  auto& p = rig.AddPlayer("u1");
  ASSERT_TRUE(rig.Connect(p));
  p.client->SetKeepAliveInBackground(1);
  p.client->SetApplicationPaused(true);
  // Fifteen steps have to fall short of the keep-alive, and the next sixty at most have to pass
  // it. The client is still stepped while paused, or it could not time itself out.
  rig.Step(15);
  EXPECT_TRUE(p.client->IsConnected());
  ASSERT_TRUE(rig.RunUntil([&] { return !p.client->IsConnected(); }, 60));
  EXPECT_EQ(p.log->cause, DisconnectCause::BackgroundTimeout);
}
