// Martial's facade and room-state table with three clients of one session in a room.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/World.h"
#include "engine/physics2d/BodyWorld2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "frame/data/ApplicationDataManager.h"
#include "frame/scenes/Template.h"
#include "games/martial/MartialRoom.h"
#include "games/martial/core/MAR_Util.h"
#include "games/martial/world/MAR_Rigidbody2DSync.h"
#include "platform/realtime/Body2DSync.h"
#include "platform/realtime/NetworkView.h"
#include "platform/realtime/RoomClient.h"

namespace martial::testing {
namespace {

using platform::RoomValue;

// The tests match clients of one session into a room, act as one client at a time inside In, and
// read what the others received. MatchFriends has to succeed first, because the players, their
// tables and their views are used right after it. A change made by one client reaches the rest
// while the rig steps, so each test waits with RunUntil or Step before it reads the remote side.
// Where exact results matter, a few further steps give a late or repeated message time to show up.
class MartialRoomTest : public MartialRoom {};

TEST_P(MartialRoomTest, EveryClientSeesTheSameActorsMasterNamesAndUserIds) {
  ASSERT_TRUE(MatchFriends());
  std::vector<int> actors;
  // The first client's list is the reference that every client, itself included, is compared with
  // below.
  In(*P(0).member, [&] { actors = MAR_Util::GetActorNumbers(); });
  ASSERT_EQ(actors.size(), 3u);
  int masters = 0;
  for (size_t i = 0; i < 3; ++i) {
    In(*P(i).member, [&] {
      EXPECT_TRUE(MAR_Util::IsPhoton());
      EXPECT_EQ(MAR_Util::GetActorNumbers(), actors);
      EXPECT_EQ(MAR_Util::GetPlayerCount(), 3);
      // Adds 1 for a client that believes it is the master, so the sum after the loop shows both a
      // missing master and a second one.
      masters += MAR_Util::IsMasterClient();
      int local = MAR_Util::GetLocalActorNumber();
      EXPECT_NE(std::find(actors.begin(), actors.end(), local), actors.end());
      for (size_t k = 0; k < 3; ++k) {
        // Each player's actor, found through its user id, carries its nickname everywhere.
        std::string userId = "5012_" + std::to_string(P(k).user);
        // Zero stands for not found. If no actor carries the user id, the check below fails and,
        // as an ASSERT inside a lambda, leaves only the lambda.
        int actor = 0;
        for (int a : actors)
          if (MAR_Util::GetPhotonUserId(a) == userId) actor = a;
        ASSERT_NE(actor, 0) << userId;
        EXPECT_EQ(MAR_Util::GetPlayerNickName(actor), P(k).name);
      }
      // An actor number outside the list gives empty text for both lookups.
      EXPECT_EQ(MAR_Util::GetPlayerNickName(99), "");
      EXPECT_EQ(MAR_Util::GetPhotonUserId(99), "");
    });
  }
  EXPECT_EQ(masters, 1);
  // An observer counts one player, whatever the room holds.
  In(*P(2).member, [&] {
    // The flag is set inside this client's own world. The count drops to 1 here although the loop
    // above read 3 for the same room.
    engine::GameObject::Create("ApplicationDataManager")
        ->AddComponent<common::ApplicationDataManager>()
        ->SetIsObserver(true);
    EXPECT_TRUE(MAR_Util::IsObserver());
    EXPECT_EQ(MAR_Util::GetPlayerCount(), 1);
  });
}

TEST_P(MartialRoomTest, AnOnlineObjectIsMadeByTheMasterAndAppearsEverywhereWithItsData) {
  // Clients build the object from its template name, so the template is registered before the
  // match. It carries a NetworkView because the master asks for that component and the other
  // clients look the object up by its view id.
  TemplateRegistry::Register("MARTestRoomObject", [](engine::GameObject* parent) {
    auto* go = engine::GameObject::Create("MARTestRoomObject", parent);
    go->AddComponent<platform::NetworkView>();
    return go;
  });
  ASSERT_TRUE(MatchFriends());
  Player& master = Master();
  int32_t viewId = 0;
  In(*master.member, [&] {
    auto* view = master.util->Instantiate<platform::NetworkView>(
        "MARTestRoomObject", nullptr, {2.5f, -1}, {RoomValue(int32_t(5)), RoomValue("x")});
    ASSERT_TRUE(view);
    // The id is the link between the copies: the pointer belongs to the master's world, while the
    // number finds the matching view on every client.
    viewId = view->ViewId();
  });
  for (auto& p : _players)
    if (p.get() != &master)
      In(*p->member, [&] {
        // A client that is not the master gets null back and must be ready for it.
        EXPECT_EQ(p->util->InstantiateObject("MARTestRoomObject", nullptr, {0, 0}), nullptr);
      });
  // This wait also guards the loop below, which uses the result of FindView without a null check.
  ASSERT_TRUE(rig.RunUntil([&] {
    for (auto& p : _players)
      if (!p->member->client->FindView(viewId)) return false;
    return true;
  }));
  for (auto& p : _players) {
    platform::NetworkView* view = p->member->client->FindView(viewId);
    // The values must arrive with their types and order intact: an int32 5 first, then the text.
    EXPECT_EQ(view->InstantiationData(), (RoomValue::Array{RoomValue(int32_t(5)), RoomValue("x")}));
    EXPECT_FLOAT_EQ(view->transform().Position().x, 2.5f);
  }
}

TEST_P(MartialRoomTest, OneBatchReachesEveryClientWithEveryKeyReadableInTheFirstHandler) {
  ASSERT_TRUE(MatchFriends());
  Player& master = Master();
  In(*master.member, [&] {
    MAR_RoomProperties& t = *master.table;
    // A fresh room reads the defaults.
    EXPECT_EQ(t.PuppetIdxes(), (std::vector<uint8_t>{0, 1, 2, 3}));
    EXPECT_EQ(t.TotalScores(), (std::vector<int32_t>(5, 0)));
    EXPECT_EQ(t.Sec(), 90);
    EXPECT_TRUE(t.GetRoleActorNumbers(0).empty());
    EXPECT_TRUE(t.RuleDataIds().empty());
    EXPECT_TRUE(t.FixedScores().empty());
    EXPECT_EQ(t.Status(), MAR_MatchState::Launch);
    // Setters only stage values; Save sends them as one batch and leaves the pending batch empty.
    t.SetSec(60);
    t.SetSec(45);  // the last write before Save wins
    t.SetRoleEarn(2, 3);
    t.SetPuppetHp(2, 87.5f);
    t.SetDone(2, true);
    t.SetStatus(MAR_MatchState::Standby);
    t.SetMeter(12);
    t.SetFixedScores({0, 4, 2});
    t.Save();
    EXPECT_TRUE(t.PendingBatch().empty());
  });
  ASSERT_TRUE(rig.RunUntil([&] {
    for (auto& p : _players)
      if (p->recorder.calls.size() < 5) return false;
    return true;
  }));
  // The comparison below wants exactly five calls, so these steps let a surplus one arrive first.
  rig.Step(5);
  for (auto& p : _players) {
    auto calls = p->recorder.calls;
    // Sorting a copy leaves the order of the handlers within a batch open.
    std::sort(calls.begin(), calls.end());
    EXPECT_EQ(calls, (std::vector<std::string>{"earn 2", "fixed", "meter", "sec", "status"}));
    // The status handler read 45, neither the default 90 nor the overwritten 60, so the whole
    // batch was in the table before it ran.
    EXPECT_EQ(p->recorder.secSeenByStatus, (std::vector<int32_t>{45}));
    EXPECT_EQ(p->table->Status(), MAR_MatchState::Standby);
    EXPECT_FLOAT_EQ(p->table->GetPuppetHp(2), 87.5f);
    EXPECT_TRUE(p->table->GetDone(2));
  }
}

TEST_P(MartialRoomTest, EarnKeysNeedARoleIndexAndAValueOfAnotherTypeReadsTheDefault) {
  ASSERT_TRUE(MatchFriends());
  Player& master = Master();
  In(*master.member, [&] {
    // Writing through the client bypasses the typed setters, which is how a key without a usable
    // index or a value of the wrong type gets into the room.
    master.member->client->SetRoomProperties({{"mdi", RoomValue(int32_t(3))},
                                              {"renX", RoomValue(int32_t(1))},
                                              {"ren", RoomValue(int32_t(1))},
                                              {"sec", RoomValue("ninety")}});
  });
  // The log names the keys in sorted order: ren comes before renX although it was sent after it.
  ASSERT_TRUE(rig.RunUntil([&] { return Log(master).Has("props mdi,ren,renX,sec"); }));
  rig.Step(3);
  EXPECT_EQ(master.table->ModeDataId(), 0);
  EXPECT_EQ(master.table->Sec(), 90);
  // The sec handler runs even though its text value reads as the default 90. Neither ren nor renX
  // yields an earn call, as neither ends in a role number.
  EXPECT_EQ(master.recorder.calls, (std::vector<std::string>{"sec"}));
}

TEST_P(MartialRoomTest, TwoSavesSendTwoUpdatesAndOnlyTheMasterWritesMartialKeys) {
  ASSERT_TRUE(MatchFriends());
  Player& master = Master();
  In(*master.member, [&] {
    master.table->SetModeDataId(2);
    master.table->Save();
    master.table->SetRuleDataId(7);
    master.table->Save();
    master.table->Save();  // an empty batch sends nothing
  });
  ASSERT_TRUE(rig.RunUntil([&] { return Log(master).Has("props rdi"); }));
  // No wait is needed here: the batch saved first must already be in the log once the second has
  // arrived.
  EXPECT_TRUE(Log(master).Has("props mdi"));
  Player* member = nullptr;
  for (auto& p : _players)
    if (p.get() != &master) member = p.get();
  int actor = member->member->client->LocalActorNumber();
  roomtest::RoomLog& log = Log(*member);
  // Stages one change as the member, saves it and returns the newest log line, which is either the
  // accepted keys or the refusal. Taking the line count beforehand keeps an older line from
  // passing as the answer.
  auto write = [&](auto set) {
    size_t before = log.lines.size();
    In(*member->member, [&] {
      set(*member->table);
      member->table->Save();
    });
    EXPECT_TRUE(rig.RunUntil([&] { return log.lines.size() > before; }));
    return log.lines.back();
  };
  EXPECT_EQ(write([](MAR_RoomProperties& t) { t.SetStatus(MAR_MatchState::Go); }),
            "refused SetProperties NotAllowed");
  // The done key ends in the member's own actor number, which makes it writable without being
  // master.
  EXPECT_EQ(write([&](MAR_RoomProperties& t) { t.SetDone(actor, true); }),
            "props don" + std::to_string(actor));
  EXPECT_EQ(write([](MAR_RoomProperties& t) { t.SetPuppetHp(1, 50); }), "props php1");
  // Keys that merely end in the member's actor number stay the master's.
  EXPECT_EQ(write([&](MAR_RoomProperties& t) { t.SetRoleEarn(actor, 9); }),
            "refused SetProperties NotAllowed");
  EXPECT_EQ(write([&](MAR_RoomProperties& t) { t.SetRoleTeam(actor, 3); }),
            "refused SetProperties NotAllowed");
  rig.Step(3);
  // The refused status never reached the master's table, while the accepted hit points did.
  EXPECT_EQ(master.table->Status(), MAR_MatchState::Launch);
  EXPECT_FLOAT_EQ(master.table->GetPuppetHp(1), 50);
}

TEST_P(MartialRoomTest, ACopyOfABodyFollowsTheOwnersBodyAndSnapsOnAWarp) {
  TemplateRegistry::Register("MARTestBody", [](engine::GameObject* parent) {
    auto* go = engine::GameObject::Create("MARTestBody", parent);
    go->AddComponent<platform::NetworkView>();
    // Without gravity the body moves only by the velocity and position the test sets.
    go->AddComponent<engine::physics2d::Rigidbody2D>()->SetGravityScale(0);
    go->AddComponent<engine::physics2d::CircleCollider2D>()->radius = 0.5f;
    go->AddComponent<platform::Body2DSync>();
    go->AddComponent<MAR_Rigidbody2DSync>();
    return go;
  });
  ASSERT_TRUE(MatchFriends(2));
  Player& master = Master();
  // With two players, the copy is whichever one is not the master.
  Player& copy = &master == &P(0) ? P(1) : P(0);
  int32_t viewId = 0;
  engine::physics2d::Rigidbody2D* owned = nullptr;
  In(*master.member, [&] {
    auto* view = master.util->Instantiate<platform::NetworkView>("MARTestBody", nullptr, {0, 0});
    ASSERT_TRUE(view);
    viewId = view->ViewId();
    owned = view->GetComponent<engine::physics2d::Rigidbody2D>();
    owned->SetVelocity({2, 1});
  });
  ASSERT_TRUE(rig.RunUntil([&] { return copy.member->client->FindView(viewId) != nullptr; }));
  // Distance between the owner's body and its copy in the plane; depth is ignored.
  auto gap = [&] {
    engine::Vec3 a = owned->transform().Position();
    engine::Vec3 b = copy.member->client->FindView(viewId)->transform().Position();
    return std::hypot(a.x - b.x, a.y - b.y);
  };
  rig.Step(60);
  // Proves that the body really travelled, since two bodies at rest would also have a small gap.
  EXPECT_GT(owned->transform().Position().x, 1);
  // The copy trails a moving body, so the limit is loose here and tightens to 0.02 once the owner
  // stands still.
  EXPECT_LT(gap(), 0.25f);
  In(*master.member, [&] { owned->SetVelocity({0, 0}); });
  rig.Step(60);
  EXPECT_LT(gap(), 0.02f);
  // The owner jumps from beyond x = 1 to x = -6. Ten steps are allowed instead of sixty, so the
  // copy has to jump too.
  In(*master.member, [&] { owned->SetPosition({-6, 4}); });
  rig.Step(10);
  EXPECT_LT(gap(), 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Backends, MartialRoomTest, ::testing::Values(roomtest::Backend::InProcess),
                         [](const auto& info) { return roomtest::BackendName(info.param); });

}  // namespace
}  // namespace martial::testing
