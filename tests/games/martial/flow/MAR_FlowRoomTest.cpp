// Three members of one session on the in-process room backend running the match flow: the
// barriers, the raised events and who may raise them, leavers, the master's hand-over, and a
// member coming back from the background.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MAR_FlowRoom.h"
#include "engine/Log.h"
#include "engine/ui/RectTransform.h"
#include "games/martial/core/MAR_GameControllerConstants.h"
#include "games/martial/screens/MAR_UIButton.h"
#include "games/martial/screens/MAR_UIDialog.h"
#include "games/martial/screens/MAR_UIGame.h"
#include "games/martial/screens/MAR_UILimbArc.h"
#include "games/martial/world/MAR_Role.h"
#include "platform/realtime/RoomClient.h"

namespace martial::testing {
namespace {

using S = MAR_MatchState;
using C = MAR_GameControllerConstants;
using platform::ReceiverGroup;
using platform::RoomValue;

// Fixture that adds log capture to the launched room. The log listener is in place before a test
// adds its first member, so the launch is captured too, and tests clear `lines` when they want to
// count from a later moment.
class MAR_FlowRoomTest : public MAR_FlowRoom {
 protected:
  // Declared before `listen`, so it exists before the callback can append to it and is destroyed
  // after the connection.
  std::vector<std::string> lines;
  engine::Connection listen = engine::Log::Listen(
      [this](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });

  // Counts lines equal to the whole text; a line that merely contains it does not count.
  size_t Count(const std::string& text) const {
    return static_cast<size_t>(std::count(lines.begin(), lines.end(), text));
  }
  // Runs inside the sender's world, so the event goes out through that member's own UI controller,
  // as its flow would send it.
  void Raise(Player& from, uint8_t code, RoomValue payload, ReceiverGroup to) {
    In(*from.member, [&] { from.ui->RaiseEvent(code, std::move(payload), to); });
  }
  bool DialogShown(Player& p) { return p.ui->uiDialog->gameObject()->ActiveSelf(); }
  bool DialogClosable(Player& p) { return p.ui->uiDialog->okButton->gameObject()->ActiveSelf(); }
  // Every member playing a star round of 60 s.
  void WriteGo() {
    // Rule, time limit and status are staged together and saved once, so a member that sees Go has
    // the values the play starts from.
    MasterWrites([](MAR_RoomProperties& room) {
      room.SetRuleDataId(2);
      room.SetRuleType(C::RuleTypeGetStars);
      room.SetSec(60);
      room.SetStatus(S::Go);
    });
    ASSERT_TRUE(AllIn(S::Go));
    // AllIn only looks at the room table; these frames let each member's UI act on the new status.
    rig.Step(5);
  }
};

TEST_P(MAR_FlowRoomTest, TheLaunchBarrierWaitsForALateReadyReportAndThenEnters) {
  ASSERT_TRUE(LaunchFriends());
  // The master hears of one registered member's ready report only later.
  Player& master = Master();
  // The id is session 5012 and user 80, one past the launched members 77 to 79, so no client here
  // reports it ready. It is registered before another frame is stepped, which keeps the barrier
  // from completing first.
  In(*master.member, [&] { master.member->store->AddUserID("5012_80"); });
  rig.Step(90);
  EXPECT_EQ(master.room->Status(), S::Launch);
  EXPECT_FALSE(master.ui->doneDisposable.IsDisposed());  // still polling
  // Supplies the one missing report; nothing else changes between the blocked check and the wait
  // for Enter.
  In(*master.member, [&] { master.member->store->Ready("5012_80"); });
  ASSERT_TRUE(AllIn(S::Enter, 120));
  InEach([](Player& p) { EXPECT_TRUE(p.ui->doneDisposable.IsDisposed()); });
  EXPECT_GE(Count("raiseEvent Done監視終了"), 2u);
}

TEST_P(MAR_FlowRoomTest, TheClearBarrierCompletesWithoutAMemberWhoLeft) {
  ASSERT_TRUE(LaunchFriends());
  ASSERT_TRUE(AllIn(S::Enter));
  Player* leaver = Others().back();
  // ResetDone runs ahead of the save that publishes Clear, so reports from the previous barrier
  // are not carried into this one.
  MasterWrites([&](MAR_RoomProperties& room) {
    Master().ui->ResetDone();
    room.SetStatus(S::Clear);
  });
  // Leaves with no frame stepped since Clear was written, so the barrier has to finish with two
  // members. AllIn skips clients outside the room, and the leaver's stale status does not hold up
  // the waits below.
  In(*leaver->member, [&] { leaver->member->manager->LeaveRoom(); });
  ASSERT_TRUE(AllIn(S::Standby, 300));
  // And the standby barrier too: the play starts.
  ASSERT_TRUE(AllIn(S::Go, 300));
}

TEST_P(MAR_FlowRoomTest, DoneTwiceKeepsOnePollAndOnlyTheMastersStopEventEndsIt) {
  ASSERT_TRUE(LaunchFriends());
  ASSERT_TRUE(AllIn(S::Enter));
  MasterWrites([&](MAR_RoomProperties&) { Master().ui->ResetDone(); });
  rig.Step(5);
  Player& member = *Others().front();
  // Only this member reports done, so the barrier stays open and its poll keeps running while the
  // lines are counted.
  In(*member.member, [&] {
    member.ui->Done();
    member.ui->Done();
  });
  lines.clear();
  rig.Step(31);  // one second: polls at 0, 0.5 and 1 s
  // One poll logs at most three lines in this window, at 0, 0.5 and 1 s. A second poll from the
  // repeated call would bring at least four, so the upper bound catches it; the lower bound shows
  // that the poll repeats.
  EXPECT_LE(Count("Done 監視中"), 3u);
  EXPECT_GE(Count("Done 監視中"), 2u);

  // Another member cannot stop the poll; the master can.
  Player& other = *Others().back();
  // Sent first, because once the master's event has ended the poll a refused event could no longer
  // be told from an accepted one.
  Raise(other, MAR_UIController::EventCodeDoneDisposable, {}, ReceiverGroup::Others);
  rig.Step(10);
  EXPECT_FALSE(member.ui->doneDisposable.IsDisposed());
  Raise(Master(), MAR_UIController::EventCodeDoneDisposable, {}, ReceiverGroup::Others);
  rig.Step(10);
  EXPECT_TRUE(member.ui->doneDisposable.IsDisposed());
}

TEST_P(MAR_FlowRoomTest, TheFinishEventEndsThePlayNowOrAfterItsDelayAndNotFromAMember) {
  ASSERT_TRUE(LaunchFriends());
  ASSERT_TRUE(AllIn(S::Enter));
  WriteGo();
  InEach([](Player& p) { EXPECT_TRUE(p.ui->isPlaying); });

  // The payload is the delay in seconds. Zero would end the play at once, so still playing ten
  // frames later means the sender was refused.
  Raise(*Others().front(), MAR_UIController::EventCodeFinish, RoomValue(int32_t{0}),
        ReceiverGroup::All);
  rig.Step(10);
  InEach([](Player& p) { EXPECT_TRUE(p.ui->isPlaying); });

  // With a delay of 1, the play must still run after 15 frames, about half a second, and be over
  // after 45, about one and a half.
  Raise(Master(), MAR_UIController::EventCodeFinish, RoomValue(int32_t{1}), ReceiverGroup::All);
  rig.Step(15);
  InEach([](Player& p) { EXPECT_TRUE(p.ui->isPlaying); });
  rig.Step(30);
  InEach([](Player& p) { EXPECT_FALSE(p.ui->isPlaying); });

  // The delayed finish left the flag false, so it is set again by hand to make the zero-delay case
  // observable.
  InEach([](Player& p) { p.ui->isPlaying = true; });
  Raise(Master(), MAR_UIController::EventCodeFinish, RoomValue(int32_t{0}), ReceiverGroup::All);
  rig.Step(5);
  InEach([](Player& p) { EXPECT_FALSE(p.ui->isPlaying); });
}

TEST_P(MAR_FlowRoomTest, TheMasterGoingToTheBackgroundInAPlayLeavesOneNewMaster) {
  ASSERT_TRUE(LaunchFriends());
  ASSERT_TRUE(AllIn(S::Enter));
  WriteGo();
  // Bound once: `old` stays the same player after the hand-over, while a later Master() call would
  // return the new one.
  Player& old = Master();
  In(*old.member, [&] {
    old.member->client->SetApplicationPaused(true);
    old.ui->OnApplicationBackground(true);
  });
  ASSERT_TRUE(rig.RunUntil([&] { return !old.Master(); }, 300));
  rig.Step(30);
  int masters = 0;
  // Zero means no master seen yet. The first client that knows a master sets the number and the
  // others must agree; a client without one is skipped, as the old master may be.
  int32_t seen = 0;
  InEach([&](Player& p) {
    masters += p.Master();
    const platform::RoomPlayer* m = p.member->client->MasterClient();
    if (!seen && m) seen = m->actorNumber;
    if (m) {
      EXPECT_EQ(m->actorNumber, seen);
    }
  });
  // Each client answers for itself, so a sum of one rules out both a missing master and two
  // clients claiming the role.
  EXPECT_EQ(masters, 1);
  EXPECT_NE(seen, old.Actor());
}

TEST_P(MAR_FlowRoomTest, ALeaverBeforeTheRolesBlocksTheMatchWithAGuideThatCannotBeClosed) {
  ASSERT_TRUE(LaunchFriends());
  ASSERT_TRUE(AllIn(S::Enter));
  Player* leaver = Others().back();
  // No roles have been written at this point, so there are no limbs to hand to another member and
  // the match is blocked instead.
  In(*leaver->member, [&] { leaver->member->manager->LeaveRoom(); });
  rig.Step(30);
  for (auto& p : _players) {
    // The leaver's own dialog is not part of the check, only what the remaining members are shown.
    if (p.get() == leaver) continue;
    EXPECT_TRUE(DialogShown(*p));
    EXPECT_FALSE(DialogClosable(*p));
    EXPECT_EQ(p->ui->leftActorNickName, leaver->name);
  }
}

TEST_P(MAR_FlowRoomTest, ALeaverAfterTheRolesHandsTheLimbsOverAndContinueShowsTheClosableGuide) {
  ASSERT_TRUE(LaunchFriends());
  ASSERT_TRUE(AllIn(S::Enter));
  Player& master = Master();
  Player* partner = Others().front();
  Player* leaver = Others().back();
  // Co-op with two on the first puppet: the master's hands, the leaver's feet.
  MasterWrites([&](MAR_RoomProperties& room) {
    room.SetModeDataId(4);
    room.SetRoleTeam(0, 1);
    // Order matters: the first actor gets limbs 0 and 1, the second limbs 2 and 3. Once the leaver
    // is gone, all four entries must name the master.
    room.SetRoleActorNumbers(0, {master.Actor(), leaver->Actor()});
    room.SetRoleTeam(1, 2);
    room.SetRoleActorNumbers(1, {partner->Actor()});
    room.SetStatus(S::Score);  // waiting on the score board's continue
  });
  // The leaver may go only after the master's game has built both roles, since the hand-over is
  // checked on a built role.
  ASSERT_TRUE(rig.RunUntil([&] { return master.game->roleList.size() == 2; }, 300));
  In(*leaver->member, [&] { leaver->member->manager->LeaveRoom(); });
  rig.Step(30);
  // The hand-over itself is silent; the guide appears only when the master presses continue, and
  // the status then stays at Score.
  EXPECT_FALSE(DialogShown(master));
  const MAR_Role& role = *master.game->roleList[0];
  EXPECT_EQ(role.limbActorNumbers,
            (std::array<int, 4>{master.Actor(), master.Actor(), master.Actor(), master.Actor()}));

  In(*master.member, [&] { master.ui->Continue(); });
  rig.Step(10);
  EXPECT_TRUE(DialogShown(master));
  EXPECT_TRUE(DialogClosable(master));
  EXPECT_EQ(master.room->Status(), S::Score);
}

TEST_P(MAR_FlowRoomTest, AClientBackFromTheBackgroundHoldsTheModeRolesAndHudAndPlays) {
  ASSERT_TRUE(LaunchFriends());
  ASSERT_TRUE(AllIn(S::Enter));
  Player& master = Master();
  Player& away = *Others().back();
  Player& partner = *Others().front();
  // Away: the application stops running frames.
  In(*away.member, [&] {
    // The client is paused and the UI told while the world still belongs to the driver; detaching
    // then stops its frames, so nothing written below reaches its flow.
    away.member->client->SetApplicationPaused(true);
    away.ui->OnApplicationBackground(true);
  });
  rig.Driver().Detach(*away.member->world);

  // Meanwhile the room goes from the title to a co-op play: the away client's hands, the
  // master's feet on the first puppet, the partner alone on the second.
  MasterWrites([&](MAR_RoomProperties& room) {
    room.SetModeDataId(4);
    room.SetRoleTeam(0, 1);
    room.SetRoleActorNumbers(0, {away.Actor(), master.Actor()});
    room.SetRoleTeam(1, 2);
    room.SetRoleActorNumbers(1, {partner.Actor()});
    room.SetRuleDataId(2);
    room.SetRuleType(C::RuleTypeGetStars);
    room.SetSec(60);
    room.SetRoleEarn(1, 2);
    room.SetStatus(S::Go);
  });
  // AllIn would also wait for the detached client as long as it counts as in the room, so the two
  // running members are checked directly.
  ASSERT_TRUE(rig.RunUntil([&] { return master.ui->isPlaying && partner.ui->isPlaying; }, 300));
  rig.Step(15);
  // Confirms that the away client missed the whole change, so what it holds later was caught up
  // after its return.
  EXPECT_EQ(away.ui->currentStatus, S::Enter);

  In(*away.member, [&] { away.member->client->SetApplicationPaused(false); });
  rig.Driver().Attach(*away.member->world);
  // Play must resume before the UI is told of the return, so the catch-up cannot depend on that
  // call.
  ASSERT_TRUE(rig.RunUntil([&] { return away.ui->isPlaying; }, 120));
  In(*away.member, [&] { away.ui->OnApplicationBackground(false); });
  rig.Step(5);

  EXPECT_TRUE(away.member->client->InRoom());
  EXPECT_EQ(away.ui->currentStatus, S::Go);
  ASSERT_TRUE(away.ui->currentModeData);
  EXPECT_EQ(away.ui->currentModeData->id, 4);
  ASSERT_EQ(away.game->roleList.size(), 2u);
  const MAR_Role* local = away.game->GetLocalRole();
  ASSERT_TRUE(local);
  EXPECT_EQ(local->idx, 0);
  // The away client was listed first for role 0, so it holds limbs 0 and 1 and the master 2 and 3.
  EXPECT_EQ(local->limbActorNumbers,
            (std::array<int, 4>{away.Actor(), away.Actor(), master.Actor(), master.Actor()}));
  EXPECT_EQ(away.ui->uiGame->timeLimit, 60);
  // The HUD fires the hands here, and shows the master's icon on the feet.
  for (uint8_t limb = 0; limb < 4; ++limb)
    EXPECT_EQ(away.ui->uiGame->limbArcList[limb]->outline->gameObject()->ActiveSelf(), limb < 2)
        << int(limb);
}

// A TEST_P body runs once for each backend listed here, and the generator puts the backend's name
// into the test name.
INSTANTIATE_TEST_SUITE_P(Backends, MAR_FlowRoomTest,
                         ::testing::Values(roomtest::Backend::InProcess),
                         [](const auto& info) { return roomtest::BackendName(info.param); });

}  // namespace
}  // namespace martial::testing
