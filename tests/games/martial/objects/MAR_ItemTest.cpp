/*
 * Checks how stars, clocks and the big star are claimed, held and thrown back by three clients
 * that each keep their own copy of every object. A touch is reported on one client, the claim
 * travels to all of them through the server, and the tests step the room until the copies agree.
 * They then compare holders, visibility, earns, time, sounds and labels client by client. Where
 * something must not happen, or must happen just once, extra frames are stepped before the check
 * so that a late message would still show up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "games/martial/core/MAR_RoomProperties.h"
#include "games/martial/objects/MAR_Item.h"
#include "games/martial/objects/MAR_ObjectsRoom.h"
#include "games/martial/objects/MAR_PopLabel.h"

namespace martial::testing {
namespace {

// Parameterized by the room backend. Client i is P(i), with its own world in _worlds[i], and
// object ids mean the same object on each client.
class MAR_ItemTest : public MAR_ObjectsRoom {
 protected:
  void SetUp() override { ASSERT_TRUE(Start(3)); }

  // An item of worth `param` that the master made, its worth set on every copy as the stage
  // does on the master (the copies learn it from the layout).
  int32_t NewItem(const char* name, int param, engine::Vec2 at = {0, 0}) {
    // Created first and given its worth afterwards, so a test has to do both before the first
    // touch; NewItem keeps the two together.
    int32_t id = CreateObject(name, at);
    InAll([&](size_t i) { Object<MAR_Item>(i, id)->stageObject->param = param; });
    return id;
  }
  // Client i sees puppet `puppet` touch the item.
  void Touch(size_t i, int32_t item, int32_t puppet) {
    // Calls the trigger handler directly as client i, so the claim is sent by that client and the
    // two bodies need not overlap. That lets a test choose who sees a touch and when.
    In(*P(i).member, [&] {
      Object<MAR_Item>(i, item)->OnTriggerEnter2D(*BodyCollider(Object<MAR_Puppet>(i, puppet)));
    });
  }
  // Returns the position in puppets of the one that holds the item on this client, or
  // puppets.size() if none does. Pointers are compared among that client's own copies, since each
  // client has different objects for the same id.
  size_t Holder(size_t client, int32_t item, const std::vector<int32_t>& puppets) {
    for (size_t k = 0; k < puppets.size(); ++k)
      for (const auto& held : Object<MAR_Puppet>(client, puppets[k])->itemList)
        if (held.Get() == Object<MAR_Item>(client, item)) return k;
    return puppets.size();
  }
};

// No frame is stepped between the two touches, so both claims are under way before either is
// answered. Which one arrives first is left open; what counts is that all clients settle on the
// same one.
TEST_P(MAR_ItemTest, TwoTouchesOfOneStarInOneFrameGiveItToTheFirstClaimOnEveryClient) {
  std::vector<int32_t> puppets{CreatePuppet(0, {-4, 0}), CreatePuppet(1, {4, 0}),
                               CreatePuppet(2, {0, 6})};
  int32_t star = NewItem(MAR_ObjectTemplates::ItemStar, 1);
  // Client 1 sees role 1's puppet touch it, client 2 role 2's, in the same frame.
  Touch(1, star, puppets[1]);
  Touch(2, star, puppets[2]);
  // Waits only until every client has some holder; whether it is the same one is checked below.
  ASSERT_TRUE(rig.RunUntil([&] {
    for (size_t i = 0; i < 3; ++i)
      if (Holder(i, star, puppets) == puppets.size()) return false;
    return true;
  }));
  // Gives the losing claim time to arrive, so a second pickup would be seen.
  rig.Step(5);
  size_t winner = Holder(0, star, puppets);
  EXPECT_TRUE(winner == 1 || winner == 2);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(Holder(i, star, puppets), winner) << "client " << i;
    // Counts the items of all three puppets, since Holder stops at the first match and would miss
    // a star held twice.
    size_t held = 0;
    for (int32_t p : puppets) held += Object<MAR_Puppet>(i, p)->itemList.size();
    EXPECT_EQ(held, 1u);
    EXPECT_FALSE(Object<MAR_Item>(i, star)->IsVisible());
    EXPECT_FALSE(Object<MAR_Item>(i, star)->isAvailable);
  }
  // The winner's owner wrote its earn; everyone reads it.
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(P(i).table->GetRoleEarn(static_cast<int>(winner)), 1);
}

// The one pickup here that comes from real movement: at speed 6 the puppet covers the 3 units to
// the star's centre in half a second, well within the two seconds allowed. Its speed is set on the
// master.
TEST_P(MAR_ItemTest, APuppetThatRunsIntoAStarTakesItOnEveryClient) {
  int32_t puppet = CreatePuppet(1, {-3, 0});
  int32_t star = NewItem(MAR_ObjectTemplates::ItemStar, 1, {0, 0});
  size_t m = static_cast<size_t>(MasterIndex());
  In(*P(m).member, [&] { Object<MAR_Puppet>(m, puppet)->body->SetVelocity({6, 0}); });
  ASSERT_TRUE(rig.RunUntil(
      [&] {
        for (size_t i = 0; i < 3; ++i)
          if (Holder(i, star, {puppet}) != 0) return false;
        return true;
      },
      kFps * 2));
  for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(Object<MAR_Item>(i, star)->IsVisible());
}

// The pitch starts at 0.6 and rises by 0.05 for each point already held, up to 1. Before the five
// stars the role holds 0, 1, 4, 8 and 13, giving 0.6, 0.65, 0.8, 1.0 and, instead of 1.25, again
// 1.0. The order of the cases therefore matters.
TEST_P(MAR_ItemTest, StarsPopTheirWorthAboveOneAndRaiseTheirPitchWithTheEarn) {
  int32_t puppet = CreatePuppet(0, {-4, 0});
  struct Case {
    int param;
    const char* label;  // none for a star worth 1
    float pitch;        // from the earn held before it
  };
  const Case cases[] = {
      {1, nullptr, 0.6f}, {3, "+3", 0.65f}, {4, "+4", 0.8f}, {5, "+5", 1.0f}, {2, "+2", 1.0f}};
  int earn = 0;
  float x = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.param);
    // Each star lies 3 units further along, away from the earlier ones and from the puppet.
    int32_t star = NewItem(MAR_ObjectTemplates::ItemStar, k.param, {x += 3, 5});
    // Remembered so that the sound checked below is known to be a new one and not left from the
    // previous star.
    size_t heard = _worlds[1].sounds.size();
    Touch(1, star, puppet);
    earn += k.param;
    ASSERT_TRUE(rig.RunUntil([&] { return P(2).table->GetRoleEarn(0) == earn; }));
    for (size_t i = 0; i < 3; ++i) {
      auto labels = _worlds[i].Effects(MAR_ObjectTemplates::PopLabel);
      if (!k.label) {
        EXPECT_TRUE(labels.empty());
        continue;
      }
      ASSERT_EQ(labels.size(), 1u) << "client " << i;
      auto* pop = labels[0]->GetComponent<MAR_PopLabel>();
      EXPECT_EQ(pop->text, k.label);
      EXPECT_EQ(pop->color, pop->ColorStar);
    }
    ASSERT_GT(_worlds[1].sounds.size(), heard);
    EXPECT_EQ(_worlds[1].sounds.back().name, "Se_Star");
    EXPECT_FLOAT_EQ(_worlds[1].sounds.back().pitch, k.pitch);
    // The next case expects exactly one label, so this one has to be gone before it starts.
    rig.Step(kFps * 3 / 2);  // the labels are gone after a second
    EXPECT_TRUE(_worlds[1].Effects(MAR_ObjectTemplates::PopLabel).empty());
  }
}

// The touch is seen by a client other than the master, and the new time is awaited on the third
// one, so the change has to travel through the master to be noticed.
TEST_P(MAR_ItemTest, AClockOfTenAddsTenSecondsOnTheMasterAndNoEarn) {
  int32_t puppet = CreatePuppet(1, {-4, 0});
  size_t m = static_cast<size_t>(MasterIndex());
  int32_t before = P(m).table->Sec();
  int32_t clock = NewItem(MAR_ObjectTemplates::ItemClock, 10);
  Touch((m + 1) % 3, clock, puppet);
  ASSERT_TRUE(rig.RunUntil([&] { return P((m + 2) % 3).table->Sec() == before + 10; }));
  // If each client added the ten seconds itself, the total would go on rising during these frames.
  rig.Step(5);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(P(i).table->Sec(), before + 10);
    EXPECT_EQ(P(i).table->GetRoleEarn(1), 0);
    // A clock is used up at once: unlike a star it is not kept by the puppet, so it cannot be
    // dropped later.
    EXPECT_TRUE(Object<MAR_Puppet>(i, puppet)->itemList.empty());
    EXPECT_EQ(_worlds[i].Heard("Se_Add"), 1);
    EXPECT_EQ(_worlds[i].Effects(MAR_ObjectTemplates::PopLabel).size(), 1u);
  }
}

// Role 2 picks it up, but finishing the round depends on who owns the puppet object, not on whose
// role it plays.
TEST_P(MAR_ItemTest, TheBigStarFreezesTheStageAndItsOwnerFinishesTheRound) {
  int32_t puppet = CreatePuppet(2, {-4, 0});
  int32_t big = NewItem(MAR_ObjectTemplates::ItemStarL, 1);
  Touch(0, big, puppet);
  ASSERT_TRUE(rig.RunUntil([&] {
    for (size_t i = 0; i < 3; ++i)
      if (!_worlds[i].stage->Freeze()) return false;
    return true;
  }));
  size_t m = static_cast<size_t>(MasterIndex());
  for (size_t i = 0; i < 3; ++i) {
    // The puppet is the master's: only the master finishes.
    EXPECT_EQ(_worlds[i].ui->Count("FinishForce"), i == m ? 1 : 0) << "client " << i;
    EXPECT_EQ(Object<MAR_Puppet>(i, puppet)->itemList.size(), 1u);
  }
  // A frozen stage takes no more items.
  int32_t star = NewItem(MAR_ObjectTemplates::ItemStar, 1, {5, 5});
  Touch(1, star, puppet);
  rig.Step(10);
  // Still only the big star. The count is read on the client that saw the touch, where a pickup
  // would have started.
  EXPECT_EQ(Object<MAR_Puppet>(1, puppet)->itemList.size(), 1u);
}

TEST_P(MAR_ItemTest, ADroppedStarShowsOnEveryClientAndCanBeTakenAgain) {
  // The master, who throws the star, fires no limb of either puppet.
  size_t m = static_cast<size_t>(MasterIndex());
  uint8_t ra = static_cast<uint8_t>((m + 1) % 3), rb = static_cast<uint8_t>((m + 2) % 3);
  int32_t a = CreatePuppet(ra, {-6, 0}), b = CreatePuppet(rb, {6, 0});
  int32_t star = NewItem(MAR_ObjectTemplates::ItemStar, 1);
  Touch(0, star, a);
  // The star must be held before it can be dropped, so the test waits for the earn to reach a
  // client that neither saw the touch first hand nor is assumed to own the star.
  ASSERT_TRUE(rig.RunUntil([&] { return P(2).table->GetRoleEarn(ra) == 1; }));
  // Run on the master, which owns the item: an angle of 90 degrees and the point it starts from.
  In(*P(m).member, [&] { Object<MAR_Item>(m, star)->Drop(90, {0, 2}); });
  ASSERT_TRUE(rig.RunUntil([&] {
    for (size_t i = 0; i < 3; ++i)
      if (!Object<MAR_Item>(i, star)->IsVisible()) return false;
    return true;
  }));
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(Object<MAR_Item>(i, star)->isAvailable);
    // Being visible is not enough: without its collider the star could be seen but never touched
    // again.
    EXPECT_TRUE(Object<MAR_Item>(i, star)->IsCollisionEnabled());
  }
  // The speed is the gain divided by the item's mass. The margin of 0.5 leaves room for the
  // physics frames that pass while the test waits for the other clients.
  In(*P(m).member, [&] {
    auto* item = Object<MAR_Item>(m, star);
    // Thrown straight up from (0, 2) with a gain of 10 to 14.
    EXPECT_NEAR(item->transform().Position().x, 0, 0.01f);
    EXPECT_GT(item->transform().Position().y, 2);
    EXPECT_NEAR(item->body->Velocity().x, 0, 0.01f);
    EXPECT_GE(item->body->Velocity().y, 10 / MAR_ObjectTemplates::ItemMass - 0.5f);
    EXPECT_LE(item->body->Velocity().y, 14 / MAR_ObjectTemplates::ItemMass + 0.5f);
  });
  Touch(2, star, b);
  ASSERT_TRUE(rig.RunUntil([&] { return P(0).table->GetRoleEarn(rb) == 1; }));
  // Only b is in the list, so 0 means that b holds the star on every client.
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(Holder(i, star, {b}), 0u) << "client " << i;
  (void)a;
}

// The puppet stands at y = -10 and the stars at y = 8, so none is taken by accident before or
// after the throw.
TEST_P(MAR_ItemTest, APuppetDyingWithFiveStarsThrowsTheThreeOldestOnEveryClientAndKeepsTwo) {
  size_t m = static_cast<size_t>(MasterIndex());
  uint8_t role = static_cast<uint8_t>((m + 1) % 3);
  int32_t puppet = CreatePuppet(role, {0, -10});
  std::vector<int32_t> stars;
  for (int k = 0; k < 5; ++k) {
    stars.push_back(NewItem(MAR_ObjectTemplates::ItemStar, 1, {3.0f * static_cast<float>(k), 8}));
    Touch(k % 3, stars.back(), puppet);
    // Waiting for each earn before the next touch fixes the order of pickup. Without it, claims
    // from different clients could overtake each other and "oldest" would mean nothing.
    ASSERT_TRUE(rig.RunUntil([&] { return P(m).table->GetRoleEarn(role) == k + 1; }));
  }
  // Full hit points of damage at once, so the puppet dies from this single call.
  In(*P(m).member, [&] { Object<MAR_Puppet>(m, puppet)->Damage(MAR_Puppet::MaxHp); });
  ASSERT_TRUE(rig.RunUntil([&] {
    for (size_t i = 0; i < 3; ++i)
      for (int k = 0; k < 3; ++k)
        if (!Object<MAR_Item>(i, stars[k])->IsVisible()) return false;
    return true;
  }));
  // Waited for separately because the earn is another message than the drop: 5 - 3 = 2 must also
  // reach a client that is neither the master nor the role's own.
  ASSERT_TRUE(rig.RunUntil([&] { return P((m + 2) % 3).table->GetRoleEarn(role) == 2; }));
  for (size_t i = 0; i < 3; ++i) {
    auto& held = Object<MAR_Puppet>(i, puppet)->itemList;
    ASSERT_EQ(held.size(), 2u) << "client " << i;
    // The two that remain move to the front of the list and keep their order.
    EXPECT_EQ(held[0].Get(), Object<MAR_Item>(i, stars[3]));
    EXPECT_EQ(held[1].Get(), Object<MAR_Item>(i, stars[4]));
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(Object<MAR_Item>(i, stars[k])->isAvailable);
  }
  // The oldest flies at 45 degrees, then 90, then 135.
  In(*P(m).member, [&] {
    engine::Vec2 v0 = Object<MAR_Item>(m, stars[0])->body->Velocity();
    engine::Vec2 v1 = Object<MAR_Item>(m, stars[1])->body->Velocity();
    engine::Vec2 v2 = Object<MAR_Item>(m, stars[2])->body->Velocity();
    // The angle shows in the ratio of the parts: equal for 45 degrees, no sideways part for 90,
    // and equal with x reversed for 135.
    EXPECT_NEAR(v0.x, v0.y, 0.5f);
    EXPECT_GT(v0.x, 0);
    EXPECT_NEAR(v1.x, 0, 0.5f);
    EXPECT_NEAR(-v2.x, v2.y, 0.5f);
    EXPECT_GT(v2.y, 0);
  });
}

TEST_P(MAR_ItemTest, ClaimsForNoPuppetOrADeadOneAndDropsFromAnotherClientAreIgnored) {
  int32_t puppet = CreatePuppet(0, {-4, 0});
  int32_t star = NewItem(MAR_ObjectTemplates::ItemStar, 1);
  std::vector<std::string> lines;
  // All clients run in this process, so this one listener gathers the lines of all three, which is
  // what the counts at the end rely on.
  engine::Connection logged = engine::Log::Listen(
      [&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
  In(*P(1).member, [&] {
    // Only role 0 has a puppet here, so the claim is sent by hand, as no touch could produce it.
    Object<MAR_Item>(1, star)->View()->Rpc("TryGetExec", platform::RpcTarget::AllViaServer,
                                           {uint8_t(2)});  // role 2 has no puppet
  });
  rig.Step(10);
  for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(Object<MAR_Item>(i, star)->IsVisible());
  // A puppet without hit points takes nothing; the item stays.
  InAll([&](size_t i) { Bar(i, puppet).hp = 0; });
  Touch(1, star, puppet);
  // Carries out the claim on this client directly, so the refusal has to come from the execution
  // as well and not only from the touch handler.
  In(*P(1).member, [&] { Object<MAR_Item>(1, star)->TryGetExec(0); });
  rig.Step(10);
  for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(Object<MAR_Item>(i, star)->isAvailable);
  // Only the owner throws items back.
  size_t m = static_cast<size_t>(MasterIndex()), other = (m + 1) % 3;
  // Hides the star everywhere first, so that a drop carried out by mistake would make it visible.
  InAll([&](size_t i) { Object<MAR_Item>(i, star)->SetAllEnabledExec(false, false); });
  In(*P(other).member, [&] {
    Object<MAR_Item>(other, star)
        ->View()
        ->Rpc("DropRPC", platform::RpcTarget::Others, {int32_t(90)});
  });
  rig.Step(10);
  for (size_t i = 0; i < 3; ++i) {
    // The message goes to the others only, so its sender has nothing to refuse.
    if (i == other) continue;
    EXPECT_FALSE(Object<MAR_Item>(i, star)->IsVisible()) << "client " << i;
  }
  int noPuppet = 0, notOwner = 0;
  for (const auto& line : lines) {
    noPuppet +=
        line.find("TryGetExec for role 2, which has no puppet: ignored") != std::string::npos;
    notOwner += line.find("DropRPC from actor") != std::string::npos;
  }
  // The claim was sent to all, its sender included, so three clients report it; the drop reached
  // two.
  EXPECT_EQ(noPuppet, 3);
  EXPECT_EQ(notOwner, 2);
}

// Parameterized tests run only when instantiated. The backend's name becomes the suffix of each
// test, so a further backend can be added to the values without touching the tests.
INSTANTIATE_TEST_SUITE_P(Backends, MAR_ItemTest, ::testing::Values(roomtest::Backend::InProcess),
                         [](const auto& info) { return roomtest::BackendName(info.param); });

}  // namespace
}  // namespace martial::testing
