// Two players of one session, a team of one each, on both room backends: tanks and turrets on
// every client, shots and supplies, hits and respawns, checked senders and a leaver.
#include "TankRoom.h"
#include "games/tank_coop/field/TBCItemBase.h"
#include "platform/realtime/NetworkView.h"

using tank_coop::TBCPlayerTank;

class TankDuel : public TankRoom {};

TEST_P(TankDuel, EachPlayerDrivesItsOwnTankWithItsTurretOnEveryClient) {
  ASSERT_TRUE(StartDuel());
  for (size_t i = 0; i < 2; ++i) {
    Game& g = G(i);
    for (int team : {1, 2}) {
      TBCPlayerTank* tank = g.tanks->GetTank(team, 0);
      EXPECT_EQ(tank->TeamId(), team);
      EXPECT_EQ(tank->Shots(), 5);
      EXPECT_EQ(tank->Health(), 1);
      EXPECT_EQ(tank->Turret(), g.tanks->GetTurret(team, 0));
    }
  }
  // The owner's tank starts on team 1's cell, the member's on team 2's.
  EXPECT_EQ(G(0).myTank->GridPosition(), (tank_coop::GridPos{1, 8}));
  EXPECT_EQ(G(1).myTank->GridPosition(), (tank_coop::GridPos{8, 1}));
  EXPECT_EQ(G(0).panel->CurrentMode(), tank_coop::TBCControllPanel::Mode::TankAndTurret);
}

TEST_P(TankDuel, AShotHitTheOtherTankWhichRespawnsFarAwayWithFullShotsAndTheCountsAgree) {
  ASSERT_TRUE(StartDuel());
  Game& a = G(0);
  Game& b = G(1);
  In(*a.member, [&] { a.myTank->TakeDamage(1); });  // team 1's shell meets its own tank
  In(*b.member, [&] { b.myTank->TakeDamage(2); });
  ASSERT_TRUE(rig.RunUntil([&] {
    return a.tanks->GetDestroyedCount(1) == 1 && b.tanks->GetDestroyedCount(1) == 1 &&
           a.tanks->GetDestroyedCount(2) == 1 && b.tanks->GetDestroyedCount(2) == 1;
  }));
  EXPECT_EQ(a.myTank->Health(), 1);
  EXPECT_EQ(a.myTank->Shots(), 5);
  EXPECT_NE(a.myTank->GridPosition(), (tank_coop::GridPos{1, 8}));
}

TEST_P(TankDuel, ShotsStayWithinZeroAndTheMaximumAndASupplyTouchedByBothGrantsOnce) {
  ASSERT_TRUE(StartDuel());
  Game& a = G(0);
  Game& b = G(1);
  // Both tanks fire more than they hold, so whichever claim the room orders first is granted
  // whole (a full tank's grant would be clipped to its maximum).
  for (int i = 0; i < 7; ++i) {
    In(*a.member, [&] { a.myTank->Shot(); });
    In(*b.member, [&] { b.myTank->Shot(); });
  }
  // Relayed state takes as many frames as the room needs under load: wait for it, then check.
  rig.RunUntil([&] {
    return b.tanks->GetTank(1, 0)->Shots() == 0 && a.tanks->GetTank(2, 0)->Shots() == 0;
  });
  EXPECT_EQ(a.myTank->Shots(), 0);
  EXPECT_EQ(b.tanks->GetTank(1, 0)->Shots(), 0);
  EXPECT_EQ(a.tanks->GetTank(2, 0)->Shots(), 0);
  // A drop on the master, then both tanks claim it in the same frame.
  bool dropped = false;
  In(*a.member, [&] { dropped = a.field->DropSupply(); });
  ASSERT_TRUE(dropped);
  int32_t supplyId = 0;
  ASSERT_TRUE(rig.RunUntil([&] {
    auto supplies = b.member->world->FindObjectsOfType<tank_coop::TBCSupplyShots>();
    if (supplies.empty()) return false;
    supplyId = supplies[0]->View()->ViewId();
    return true;
  }));
  In(*a.member, [&] { a.myTank->ClaimSupply(3, supplyId); });
  In(*b.member, [&] { b.myTank->ClaimSupply(3, supplyId); });
  ASSERT_TRUE(rig.RunUntil(
      [&] { return b.member->world->FindObjectsOfType<tank_coop::TBCSupplyShots>().empty(); }));
  const auto agreed = [&] {
    for (int team : {1, 2})
      if (a.tanks->GetTank(team, 0)->Shots() != b.tanks->GetTank(team, 0)->Shots()) return false;
    return a.tanks->GetTank(1, 0)->Shots() + a.tanks->GetTank(2, 0)->Shots() == 3;
  };
  rig.RunUntil(agreed);
  rig.Step(3);  // a second grant, were there one, would show by now
  int granted = a.tanks->GetTank(1, 0)->Shots() + a.tanks->GetTank(2, 0)->Shots();
  EXPECT_EQ(granted, 3) << "one of the two claims counts";
  for (int team : {1, 2})
    EXPECT_EQ(a.tanks->GetTank(team, 0)->Shots(), b.tanks->GetTank(team, 0)->Shots());
  EXPECT_EQ(a.field->ItemCount(), 0u);
}

TEST_P(TankDuel, CallsFromPlayersWhoMayNotSendThemChangeNothing) {
  ASSERT_TRUE(StartDuel());
  Game& a = G(0);
  Game& b = G(1);
  // The member names team 1 for a hit on the owner's tank, and fires it and refills it.
  In(*b.member, [&] {
    TBCPlayerTank* theirs = b.tanks->GetTank(1, 0);
    theirs->View()->Rpc("RPCTakeDamage", platform::RpcTarget::AllViaServer, {1});
    theirs->View()->Rpc("RPCOnFire", platform::RpcTarget::AllViaServer, {});
    theirs->View()->Rpc("RespawnRPC", platform::RpcTarget::AllViaServer, {5, 5, 0});
    theirs->View()->Rpc("RPCInit", platform::RpcTarget::AllViaServer, {2});
  });
  rig.Step(10);
  for (Game* g : {&a, &b}) {
    TBCPlayerTank* tank = g->tanks->GetTank(1, 0);
    EXPECT_EQ(tank->Shots(), 5);
    EXPECT_EQ(tank->TeamId(), 1);
    EXPECT_EQ(g->tanks->GetDestroyedCount(1), 0);
  }
  EXPECT_EQ(a.myTank->GridPosition(), (tank_coop::GridPos{1, 8}));
}

TEST_P(TankDuel, ALeaversTankAndTurretGoAndTheOtherTeamWins) {
  ASSERT_TRUE(StartDuel());
  Game& a = G(0);
  Game& b = G(1);
  int removed = 0;
  auto watch = a.tanks->UpdateTankListListener.Connect(
      [&](TBCPlayerTank*, bool added) { removed += added ? 0 : 1; });
  In(*b.member, [&] { b.member->manager->LeaveRoom(); });
  ASSERT_TRUE(rig.RunUntil([&] { return !a.tanks->GetTank(2, 0); }));
  EXPECT_EQ(removed, 1);
  EXPECT_EQ(a.tanks->GetTurret(2, 0), nullptr);
  EXPECT_TRUE(a.tanks->IsWin(1));
  EXPECT_TRUE(a.tanks->IsLose(2));
  EXPECT_FALSE(a.tanks->IsWin(2));
}

ROOM_SUITE(TankDuel);
