// The prototype as the players see it: two seats of one session against the local game server
// (its room tickets) and the room service, from the matching panel to the game screen, with
// screenshots of the panel, the driver's and the gunner's views.
#include "TankWorlds.h"

namespace tank_coop::testing {

// The bool goes to TankWorlds as `loopback`: true puts the room service on loopback, false keeps
// it in process, and the suite at the end gives both, so each test runs twice. A test goes through
// Start and MatchAndReady in that order, then RunUntil for whatever has to reach another client.
// Those waits are ASSERTs because the lines after them dereference what was waited for.
class TankGame : public ::testing::TestWithParam<bool> {};

TEST_P(TankGame, OneTankForTwoTheLowerIdDrivesAndTheCameraFollowsOnceTheTurretIsOn) {
  TankWorlds w(GetParam());
  ASSERT_TRUE(w.Start());
  w.Screenshot(w.owner, "tank_matching_panel");
  ASSERT_TRUE(w.MatchAndReady(TBCPhotonDummyUI::StartMatching1Team2Players));
  Seat* driver = &w.owner;
  Seat* gunner = &w.member;
  {
    engine::World::Scope a(*w.member.world);
    int32_t memberId = common::UserDataManager::UserID();
    // UserID answers for the world in scope, so the member's id has to be read before this nested
    // scope makes the owner's world current.
    engine::World::Scope b(*w.owner.world);
    if (memberId < common::UserDataManager::UserID()) std::swap(driver, gunner);
  }
  ASSERT_TRUE(w.RunUntil([&] { return w.Game(*driver)->MyTank() && w.Game(*gunner)->MyTurret(); }));
  // The gunner's tank and the turret on the driver's tank join the two seats' objects, so they get
  // a wait of their own after each seat has the object it operates.
  ASSERT_TRUE(
      w.RunUntil([&] { return w.Game(*gunner)->MyTank() && w.Game(*driver)->MyTank()->Turret(); }));
  EXPECT_EQ(w.Game(*driver)->TeamId(), 1);
  EXPECT_EQ(w.Game(*gunner)->TeamId(), 1);
  EXPECT_FALSE(w.Game(*driver)->MyTank()->IsOneOperator());
  w.Advance(0.2);
  w.Screenshot(*driver, "tank_driver_third_person");
  w.Screenshot(*gunner, "tank_gunner_first_person");
  {
    engine::World::Scope scope(*gunner->world);
    EXPECT_EQ(TBCView::Current(), TBCViewType::FirstPersonView);
  }
  {
    // The driver's camera stands behind its tank and a little above it.
    engine::World::Scope scope(*driver->world);
    const engine::Transform& t = w.Game(*driver)->MyTank()->gameObject()->transform();
    // Two units is one tile. A tank at (2, 0, -16) whose Forward is (0, 0, 1) puts the camera at
    // (2, 1, -18).
    engine::Vec3 expected = t.Position() - t.Forward() * 2.0f + engine::Vec3{0, 1, 0};
    engine::Vec3 at = TBCView::MainCamera(*driver->world)->gameObject()->transform().Position();
    EXPECT_NEAR((at - expected).Length(), 0, 1e-3);
  }
}

TEST_P(TankGame, TheDuelEndsWhenAPlayerLeavesWithTheWinOnTheOtherClient) {
  TankWorlds w(GetParam());
  ASSERT_TRUE(w.Start());
  ASSERT_TRUE(w.MatchAndReady(TBCPhotonDummyUI::StartMatching2Teams1PlayerFriendMatch));
  ASSERT_TRUE(w.RunUntil(
      [&] { return w.Tanks(w.owner)->GetTank(2, 0) && w.Tanks(w.member)->GetTank(1, 0); }));
  EXPECT_TRUE(w.Game(w.owner)->MyTank()->IsOneOperator());
  EXPECT_NE(w.Game(w.owner)->TeamId(), w.Game(w.member)->TeamId());
  // The member's socket to the room service closes mid-game.
  {
    engine::World::Scope scope(*w.member.world);
    platform::RoomClient::Of(*w.member.world).Disconnect();
  }
  // The owner did nothing itself; it learns of the closed socket through the room service, which
  // takes frames.
  ASSERT_TRUE(w.RunUntil([&] { return w.Game(w.owner)->IsOver(); }));
  EXPECT_TRUE(w.Game(w.owner)->_winText->ActiveSelf());
  EXPECT_TRUE(w.Game(w.owner)->_backButton->gameObject()->ActiveSelf());
  w.Screenshot(w.owner, "tank_duel_won");
}

TEST_P(TankGame, VersusTwoSessionsOfTwoMakeTwoTeamsEachWithOneDriverAndOneGunner) {
  TankWorlds w(GetParam(), true);
  ASSERT_TRUE(w.Start());
  ASSERT_TRUE(w.MatchAndReady(TBCPhotonDummyUI::StartMatching2Teams2Players, &w.owner));
  const std::vector<std::pair<Seat*, Seat*>> sessions{{&w.owner, &w.member},
                                                      {&w.owner2, &w.member2}};
  for (const auto& [a, b] : sessions) {
    Seat* driver = TankWorlds::LowerId(a, b);
    Seat* gunner = driver == a ? b : a;
    ASSERT_TRUE(w.RunUntil([&] {
      return w.Game(*driver)->MyTank() && w.Game(*gunner)->MyTurret();
    })) << driver->name;
    EXPECT_EQ(w.Game(*driver)->MyTurret(), nullptr) << driver->name;
    EXPECT_EQ(w.Game(*gunner)->TeamId(), w.Game(*driver)->TeamId()) << "teams follow sessions";
    EXPECT_FALSE(w.Game(*driver)->MyTank()->IsOneOperator());
  }
  // Comparing the two owners is enough: the loop has shown each gunner on its driver's team, so
  // all four seats split two and two.
  EXPECT_NE(w.Game(w.owner)->TeamId(), w.Game(w.owner2)->TeamId());
  // Every client sees both teams' tanks, each with its gunner's turret on it.
  ASSERT_TRUE(w.RunUntil([&] {
    for (Seat* seat : w.Seats())
      for (int team : {1, 2}) {
        TBCPlayerTank* tank = w.Tanks(*seat)->GetTank(team, 0);
        // Both pointers come from the same seat's world, so equality means that the turret mounted
        // on the tank is the very one listed for that team, not the other team's and not one still
        // unattached.
        if (!tank || !tank->Turret() || tank->Turret() != w.Tanks(*seat)->GetTurret(team, 0))
          return false;
      }
    return true;
  }));
  for (Seat* seat : w.Seats()) {
    EXPECT_EQ(w.Tanks(*seat)->GetTank(1, 1), nullptr) << "one tank a team";
    EXPECT_EQ(w.Tanks(*seat)->GetTank(2, 1), nullptr);
  }
  w.Advance(0.2);
  w.Screenshot(*TankWorlds::LowerId(&w.owner2, &w.member2), "tank_versus_driver");
}

INSTANTIATE_TEST_SUITE_P(Backends, TankGame, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Loopback" : "InProcess"; });

}  // namespace tank_coop::testing
