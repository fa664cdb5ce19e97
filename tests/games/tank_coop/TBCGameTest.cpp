// The prototype as the players see it: two seats of one session against the local game server
// (its room tickets) and the room service, from the matching panel to the game screen, with
// screenshots of the panel, the driver's and the gunner's views.
#include <gtest/gtest.h>

#include "devtools/rooms/InProcessRoomHub.h"
#include "devtools/rooms/LoopbackRoomServer.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "frame/ApplicationDataManager.h"
#include "games/tank_coop/field/TBCTankManager.h"
#include "games/tank_coop/flow/PhotonLeaveRoomUI.h"
#include "games/tank_coop/flow/TBCPhotonDummyUI.h"
#include "games/tank_coop/flow/TBCStateConnectServer.h"
#include "games/tank_coop/flow/TBCStateGameMain.h"
#include "games/tank_coop/tank/TBCPlayerTank.h"
#include "games/tank_coop/tank/TBCPlayerTurret.h"
#include "games/tank_coop/tank/TBCViewType.h"
#include "platform/realtime/RoomClient.h"
#include "platform/realtime/TcpRoomTransport.h"
#include "rooms/PhotonManager.h"
#include "server/UserDataManager.h"
#include "support/SessionWorlds.h"

namespace tank_coop::testing {

using testsupport::Seat;
using Layout = TBCPhotonDummyUI::Layout;

struct TankWorlds : testsupport::SessionWorlds {
  // With `versus`, a second session of two (its own owner and member) joins the match.
  explicit TankWorlds(bool loopback, bool versus = false)
      : SessionWorlds({"tank_coop", 3000, common::Constants::ApplicationID::TankCoopDev,
                       "TankCoopScene", !loopback}),
        loopback_(loopback) {
    owner.name = "owner";
    member.name = "member";
    owner.owner = true;
    if (!versus) {
      UseSeats({&owner, &member});
      return;
    }
    owner2.name = "owner2";
    member2.name = "member2";
    owner2.owner = true;
    owner2.sessionGroup = member2.sessionGroup = 1;
    UseSeats({&owner, &member, &owner2, &member2});
  }
  ~TankWorlds() {
    if (server_) server_->Stop();
  }

  // Starts the room service, points both seats at it and loads the game on both.
  bool Start() {
    if (!SetUp()) return false;
    std::shared_ptr<platform::RoomTransportFactory> factory;
    if (loopback_) {
      server_ = std::make_unique<roomserver::LoopbackRoomServer>();
      if (server_->Start() == 0) return false;
    } else {
      hub_ = std::make_unique<roomserver::InProcessRoomHub>(driver.clock());
      factory = hub_->Factory();
    }
    for (Seat* seat : Seats()) {
      auto& client = platform::RoomClient::Of(*seat->world);
      if (loopback_)
        client.SetTransportFactory(std::make_shared<platform::TcpRoomTransportFactory>(
            seat->world->Io(), platform::RoomServerAddress{"127.0.0.1", server_->Port()}));
      else
        client.SetTransportFactory(factory);
      {
        // Start-up's environment step: the development settings name the room app id.
        engine::World::Scope scope(*seat->world);
        if (auto* app = common::ApplicationDataManager::Instance()) app->SetEnv("development");
      }
      LoadGame(*seat);
    }
    return RunUntil([&] {
      for (Seat* seat : Seats()) {
        engine::World::Scope scope(*seat->world);
        auto* manager = common::PhotonManager::Instance();
        if (!manager || !manager->IsInLobby() || !Panel(*seat)->_matchingButtons->ActiveSelf())
          return false;
      }
      return true;
    });
  }

  TBCPhotonDummyUI* Panel(Seat& seat) {
    engine::World::Scope scope(*seat.world);
    return seat.world->FindObjectOfType<TBCPhotonDummyUI>();
  }
  TBCStateGameMain* Game(Seat& seat) { return testsupport::Current<TBCStateGameMain>(seat); }
  TBCTankManager* Tanks(Seat& seat) {
    engine::World::Scope scope(*seat.world);
    return TBCTankManager::Instance();
  }

  // Every seat picks `layout` and presses ready once matched; true once all play. With
  // `first`, that seat picks first and has its room before the others pick (two owners who
  // look at once would each make a room of their own).
  bool MatchAndReady(const Layout& layout, Seat* first = nullptr) {
    if (first) {
      In(*first, [&] { Panel(*first)->StartMatching(layout); });
      if (!RunUntil([&] { return platform::RoomClient::Of(*first->world).InRoom(); })) return false;
    }
    for (Seat* seat : Seats()) {
      if (seat == first) continue;
      engine::World::Scope scope(*seat->world);
      Panel(*seat)->StartMatching(layout);
    }
    if (!RunUntil([&] {
          for (Seat* seat : Seats())
            if (!Panel(*seat)->_readyButton->gameObject()->ActiveSelf()) return false;
          return true;
        }))
      return false;
    for (Seat* seat : Seats()) {
      engine::World::Scope scope(*seat->world);
      Panel(*seat)->Ready();
    }
    return RunUntil([&] {
      for (Seat* seat : Seats())
        if (!Game(*seat)) return false;
      return true;
    });
  }

  // The seat of `seats` whose session user id is lowest: its team's driver.
  static Seat* LowerId(Seat* a, Seat* b) { return a->creds.id < b->creds.id ? a : b; }

  Seat owner, member, owner2, member2;

 private:
  bool loopback_;
  std::unique_ptr<roomserver::InProcessRoomHub> hub_;
  std::unique_ptr<roomserver::LoopbackRoomServer> server_;
};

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
    engine::World::Scope b(*w.owner.world);
    if (memberId < common::UserDataManager::UserID()) std::swap(driver, gunner);
  }
  ASSERT_TRUE(w.RunUntil([&] { return w.Game(*driver)->MyTank() && w.Game(*gunner)->MyTurret(); }));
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
  EXPECT_NE(w.Game(w.owner)->TeamId(), w.Game(w.owner2)->TeamId());
  // Every client sees both teams' tanks, each with its gunner's turret on it.
  ASSERT_TRUE(w.RunUntil([&] {
    for (Seat* seat : w.Seats())
      for (int team : {1, 2}) {
        TBCPlayerTank* tank = w.Tanks(*seat)->GetTank(team, 0);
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
