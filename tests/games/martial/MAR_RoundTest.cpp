#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "games/martial/MAR_Recorders.h"
#include "games/martial/MartialRoom.h"
#include "games/martial/world/MAR_GameController.h"
#include "games/martial/world/MAR_Puppet.h"
#include "games/martial/world/MAR_PuppetHandFoot.h"
#include "games/martial/world/MAR_PuppetLimb.h"
#include "games/martial/world/MAR_Stage.h"
#include "games/martial/world/MAR_StageObject.h"
#include "platform/realtime/NetworkView.h"
#include "platform/realtime/RoomBehaviour.h"
#include "platform/realtime/RoomClient.h"

namespace martial::testing {
namespace {

using SO = MAR_StageObject;
using D = MAR_StageObjectData;

// A bar that stages its hit points as the room's "php" + role, as the HUD's does.
class RoomHpBar : public RecordingHpBar {
 public:
  MAR_RoomProperties* table = nullptr;
  std::shared_ptr<std::vector<std::string>> order;  // the client's log of what reached it
  void Damage(int damage) override {
    if (order) order->push_back("damage " + std::to_string(damage));
    RecordingHpBar::Damage(damage);
  }
  void SetHp(float value, float duration) override {
    RecordingHpBar::SetHp(value, duration);
    if (table && puppet && puppet->role) {
      table->SetPuppetHp(puppet->role->idx, hp);
      table->Save();
    }
  }
};

// The match controller of one client: raises the stage's events through the room.
class RoomMatchController : public RecordingMatchController {
 public:
  platform::RoomClient* client = nullptr;
  // Shared with the bars, which may outlive the controller at tear-down.
  std::shared_ptr<std::vector<std::string>> order = std::make_shared<std::vector<std::string>>();
  MAR_HpBar* InstantiateUIHp() override {
    auto* bar = engine::GameObject::Create("MAR_UIHp")->AddComponent<RoomHpBar>();
    bar->table = table;
    bar->order = order;
    bars.emplace_back(bar);
    return bar;
  }
  void RaiseEvent(uint8_t code, platform::RoomValue payload,
                  platform::ReceiverGroup receivers) override {
    RecordingMatchController::RaiseEvent(code, payload, receivers);
    if (client) client->RaiseEvent(code, std::move(payload), receivers);
  }
};

// Hands the stage's room event to the controller, as the match flow's event relay does.
class StageEventRelay : public platform::RoomBehaviour {
 public:
  MAR_GameController* gc = nullptr;
  void OnEvent(uint8_t code, const platform::RoomValue& payload, int32_t) override {
    if (code == MAR_Stage::CreateStageObjectEventCode && gc) gc->CreateStageObject(payload);
  }
};

enum class Fault { None, LostPush, SocketClosed, LeftForGood };

// Three members of one session in a friend room, each with its own martial world: a floor, a
// field area of group 1 with its respawn area, three starts, the roles the test names.
class MartialRound : public MartialRoom {
 protected:
  struct World {
    MAR_GameController* gc = nullptr;
    MAR_Stage* stage = nullptr;
    std::unique_ptr<RoomMatchController> ui;
    MAR_RuleData rule;
    engine::Connection sounds;
  };

  static std::string Layout() {
    std::vector<D> records{{SO::Board, 0, -300, 4000, 100, 0, 100, 0},
                           {SO::FieldArea, 0, 0, 6000, 6000, 0, 100, 1},
                           {SO::Respawn, 0, 500, 100, 100, 0, 100, 1}};
    for (int roles = 1; roles <= 3; ++roles)
      for (int i = 0; i < roles; ++i)
        records.push_back({SO::Puppet, -500 + i * 500, 0, 0, 0, 0, 100, roles});
    records.push_back({SO::Respawn, 0, 800, 100, 100, 0, 100, 0});
    return MAR_Util::Compress(D::JoinList(records));
  }

  // roles[r]: the players (by index) who fire role r's limbs.
  bool Start(int ruleType, const std::vector<std::vector<int>>& roles, int stageId = 1) {
    if (!MatchFriends(3)) return false;
    worlds.resize(3);
    std::vector<int> actors;
    for (size_t i = 0; i < 3; ++i) actors.push_back(P(i).member->client->LocalActorNumber());
    InAll([&](size_t i) {
      World& w = worlds[i];
      auto* root = engine::GameObject::Create("MAR_GameController");
      w.gc = root->AddComponent<MAR_GameController>();
      w.stage = engine::GameObject::Create("Stage", root)->AddComponent<MAR_Stage>();
      w.gc->stage = w.stage;
      w.gc->teamColorList = {engine::Color::White(), {1, 0, 0, 1}, {0, 0, 1, 1}, {0, 1, 0, 1}};
      w.ui = std::make_unique<RoomMatchController>();
      w.ui->table = P(i).table;
      w.ui->client = P(i).member->client;
      root->AddComponent<StageEventRelay>()->gc = w.gc;
      w.stage->stageDataList.list.push_back({1, Layout()});
      w.stage->stageDataList.list.push_back({1001, Layout()});
      w.gc->Launch();
      w.sounds = w.gc->OnPlay2DSE.Connect(
          [order = w.ui->order](const std::string& name, engine::Vec2, float, float) {
            order->push_back("sound " + name.substr(0, 6));
          });
      for (size_t r = 0; r < roles.size(); ++r) {
        std::vector<int> limbActors;
        for (int player : roles[r]) limbActors.push_back(actors[static_cast<size_t>(player)]);
        w.gc->AddRole(static_cast<uint8_t>(r), static_cast<uint8_t>(r + 1), limbActors);
      }
      w.rule = {5, ruleType, stageId, 60, {}, false};
    });
    int m = MasterIndex();
    // What the flow's rule reset gives every role: full hit points, the earn of a survivor.
    In(*P(m).member, [&] {
      for (size_t r = 0; r < roles.size(); ++r) {
        P(m).table->SetRoleEarn(static_cast<int>(r), static_cast<int>(roles.size()) - 1);
        P(m).table->SetPuppetHp(static_cast<int>(r), MAR_Puppet::MaxHp);
      }
      P(m).table->Save();
    });
    // The master sets up first, as the flow's state change reaches it first.
    std::vector<uint8_t> starts{0, 1, 2};
    In(*P(m).member, [&] { worlds[m].gc->Standby(&worlds[m].rule, starts); });
    InAll([&](size_t i) {
      if (static_cast<int>(i) != m) worlds[i].gc->Standby(&worlds[i].rule, starts);
    });
    return rig.RunUntil([&] {
      for (auto& w : worlds)
        if (w.ui->Count("Done") != 1 || w.gc->puppetList.size() != roles.size()) return false;
      return true;
    });
  }

  int MasterIndex() {
    for (size_t i = 0; i < _players.size(); ++i)
      if (P(i).member->client->IsMasterClient()) return static_cast<int>(i);
    return 0;
  }
  template <class F>
  void InAll(F f) {
    for (size_t i = 0; i < _players.size(); ++i)
      if (!gone[i]) In(*P(i).member, [&] { f(i); });
  }
  MAR_Puppet* Puppet(size_t i, uint8_t role) { return worlds[i].gc->GetPuppetByRoleIndex(role); }

  std::vector<World> worlds;
  std::array<bool, 3> gone{};
};

// A survival round of three, each player its own puppet: the master knocks out the two other
// puppets; whatever goes wrong on the way, every client left ends with the same ranking and
// only the master finishes the round.
class MartialSurvival : public MartialRound {
 protected:
  void PlaySurvival(Fault fault) {
    ASSERT_TRUE(Start(MAR_GameController::RuleTypeSurvival, {{0}, {1}, {2}}));
    int m = MasterIndex();
    std::vector<int> others;
    for (int i = 0; i < 3; ++i)
      if (i != m) others.push_back(i);
    const uint8_t first = static_cast<uint8_t>(others[0]), second = static_cast<uint8_t>(others[1]);
    const uint8_t survivor = static_cast<uint8_t>(m);
    InAll([&](size_t i) { worlds[i].gc->Go(); });
    rig.Step(5);

    if (fault == Fault::LostPush) {
      // The owner pushes; the call that would replay its effect never leaves.
      In(*P(m).member, [&] {
        Puppet(m, survivor)
            ->AddForceExec(90, 100, 12, MAR_GameController::ParticleId::None, 0, 0, 0);
      });
      ASSERT_TRUE(rig.RunUntil([&] { return Puppet(m, survivor)->transform().Position().y > 1; }));
      // Back at rest, every copy stands where the owner's puppet stands.
      ASSERT_TRUE(rig.RunUntil([&] {
        MAR_Puppet* owner = Puppet(m, survivor);
        engine::Vec3 at = owner->transform().Position();
        if (owner->body->Velocity().Length() > 0.01f) return false;
        for (int i : others) {
          engine::Vec3 copy = Puppet(i, survivor)->transform().Position();
          if (std::fabs(copy.x - at.x) > 0.05f || std::fabs(copy.y - at.y) > 0.05f) return false;
        }
        return true;
      }));
    }
    if (fault == Fault::SocketClosed || fault == Fault::LeftForGood) {
      size_t leaver = second;
      In(*P(leaver).member, [&] {
        worlds[leaver].gc->OnLimbArcPressed(0, 30, 80);
        if (fault == Fault::LeftForGood) P(leaver).member->client->LeaveRoom();
      });
      if (fault == Fault::SocketClosed) {
        ASSERT_TRUE(rig.DropClient(rig[leaver]));
      }
      gone[leaver] = true;
      ASSERT_TRUE(rig.RunUntil([&] {
        auto* room = P(m).member->client->Room();
        return room && room->PlayerCount() == 2;
      }));
    }

    for (uint8_t role : {first, second}) {
      In(*P(m).member, [&] { Puppet(m, role)->Damage(500); });
      // The blink (1 s) ends in the survival check on every client.
      ASSERT_TRUE(rig.RunUntil([&] {
        bool out = true;
        InAll([&](size_t i) {
          out = out && !Puppet(i, role)->IsVisible() && !Puppet(i, role)->IsCollisionEnabled();
        });
        return out && !Puppet(m, role)->IsCollisionEnabled();
      }));
      rig.Step(40);
    }
    ASSERT_TRUE(rig.RunUntil([&] { return worlds[m].ui->Count("FinishForce") == 1; }));
    rig.Step(10);
    InAll([&](size_t i) {
      MAR_RoomProperties* t = P(i).table;
      EXPECT_EQ(t->GetRoleEarn(first), 0) << i;
      EXPECT_EQ(t->GetRoleEarn(second), 1) << i;
      EXPECT_EQ(t->GetRoleEarn(survivor), 2) << i;
      EXPECT_EQ(t->GetPuppetHp(first), 0) << i;
      EXPECT_TRUE(worlds[i].gc->IsStageFreezing()) << i;
      EXPECT_EQ(worlds[i].ui->Count("FinishForce"), static_cast<int>(i) == m ? 1 : 0) << i;
    });
  }
};

TEST_P(MartialSurvival, EndsWithTheRankingOfTheKnockOuts) { PlaySurvival(Fault::None); }
TEST_P(MartialSurvival, EndsTheSameWhenAPushNeverReachesTheOthers) {
  PlaySurvival(Fault::LostPush);
}
TEST_P(MartialSurvival, EndsTheSameWhenASocketClosesWhileItsPlayerShoots) {
  PlaySurvival(Fault::SocketClosed);
}
TEST_P(MartialSurvival, EndsTheSameWhenAPlayerLeavesForGood) { PlaySurvival(Fault::LeftForGood); }

// One puppet played by two players (hands the first's, feet the second's) and a third player
// without a limb: a limb shot replays only from the actor who fires that limb.
TEST_P(MartialRound, ALimbShotReplaysOnlyFromTheActorWhoFiresThatLimb) {
  ASSERT_TRUE(Start(MAR_GameController::RuleTypeGetStars, {{0, 0, 1, 1}}));
  std::vector<std::string> lines;
  engine::Connection logged = engine::Log::Listen(
      [&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
  struct Case {
    size_t from;
    uint8_t limb;
    int angle;
    bool replayed;
  } cases[] = {
      {1, 2, 33, true}, {1, 0, 34, false}, {2, 3, 35, false}, {1, 9, 36, false}, {0, 1, 37, true}};
  int dropped = 0;
  for (const auto& c : cases) {
    In(*P(c.from).member, [&] {
      Puppet(c.from, 0)->View()->Rpc("LimbShootRPC", platform::RpcTarget::Others,
                                     {c.limb, int32_t(c.angle), int32_t(80)});
    });
    rig.Step(10);
    if (!c.replayed) ++dropped;
    for (size_t i = 0; i < 3; ++i) {
      if (i == c.from || c.limb > 3) continue;
      In(*P(i).member, [&] {
        float z = Puppet(i, 0)->GetLimb(c.limb)->transform().LocalEulerAngles().z;
        EXPECT_EQ(z == static_cast<float>(c.angle), c.replayed)
            << c.from << " limb " << int(c.limb);
      });
    }
  }
  int seen = 0;
  for (const auto& line : lines)
    if (line.find("who fires no such limb: dropped") != std::string::npos) ++seen;
  EXPECT_EQ(seen, dropped * 2);  // on both receivers
}

// A scripted shot on the master: the hand of role 0 strikes role 1's body. The master alone
// decides; every other client takes the damage before the push's sound, and the same numbers.
TEST_P(MartialRound, AHitIsDecidedOnTheMasterAndReplayedDamageFirst) {
  ASSERT_TRUE(Start(MAR_GameController::RuleTypeGetStars, {{0}, {1}}));
  int m = MasterIndex();
  InAll([&](size_t i) { worlds[i].gc->Go(); });
  rig.Step(3);
  int expected = 0;
  In(*P(m).member, [&] {
    MAR_Puppet* a = Puppet(m, 0);
    MAR_Puppet* b = Puppet(m, 1);
    a->LimbShootExec(1, 0, 60);
    auto* hitter = a->GetLimb(1)->handFoot.Get();
    engine::physics2d::Collision2D contact;
    contact.collider = hitter->GetComponent<engine::physics2d::Collider2D>();
    contact.otherCollider = b->GetComponent<engine::physics2d::Collider2D>();
    float power = hitter->Power();
    float relative = (a->body->Velocity() - b->body->Velocity()).Length();
    expected = static_cast<int>(std::floor(power * MAR_Puppet::KickPunchDamage / 100 + relative));
    hitter->OnCollisionEnter2D(contact);
    // The same contact again, and a second collider of the same puppet, count once.
    hitter->OnCollisionEnter2D(contact);
    engine::physics2d::Collision2D other = contact;
    other.otherCollider = b->GetLimb(0)->handFoot->GetComponent<engine::physics2d::Collider2D>();
    hitter->OnCollisionEnter2D(other);
  });
  ASSERT_GT(expected, 0);
  ASSERT_TRUE(rig.RunUntil([&] {
    for (auto& w : worlds)
      if (w.ui->order->size() < 2) return false;
    return true;
  }));
  rig.Step(10);
  for (size_t i = 0; i < 3; ++i) {
    const auto& order = *worlds[i].ui->order;
    ASSERT_EQ(order.size(), 2u) << i;
    EXPECT_EQ(order[0], "damage " + std::to_string(expected)) << i;
    EXPECT_EQ(order[1], "sound Se_Hit") << i;
    In(*P(i).member, [&] { EXPECT_FLOAT_EQ(Puppet(i, 1)->GetHp(), MAR_Puppet::MaxHp - expected); });
  }
}

// The climb-down chain drawn by the master reaches every client as the same boards.
TEST_P(MartialRound, EveryClientBuildsTheSameClimbDownBoards) {
  ASSERT_TRUE(Start(MAR_GameController::RuleTypeClimbDown, {{0}}, 1001));
  auto boards = [&](size_t i) {
    std::vector<std::pair<int, int>> out;
    In(*P(i).member, [&] {
      for (auto& b : worlds[i].stage->climbDownObjectList)
        if (b)
          out.emplace_back(MAR_Util::ToHInt(b->transform().Position().x),
                           MAR_Util::ToHInt(b->transform().Position().y));
    });
    return out;
  };
  ASSERT_TRUE(rig.RunUntil([&] {
    for (size_t i = 0; i < 3; ++i)
      if (boards(i).size() != 6u) return false;
    return true;
  }));
  rig.Step(10);
  EXPECT_EQ(boards(0), boards(1));
  EXPECT_EQ(boards(1), boards(2));
  EXPECT_EQ(boards(0).front().second, -1000);
}

INSTANTIATE_TEST_SUITE_P(Backends, MartialRound,
                         ::testing::Values(roomtest::Backend::InProcess,
                                           roomtest::Backend::Loopback),
                         [](const auto& info) { return roomtest::BackendName(info.param); });
INSTANTIATE_TEST_SUITE_P(Backends, MartialSurvival,
                         ::testing::Values(roomtest::Backend::InProcess,
                                           roomtest::Backend::Loopback),
                         [](const auto& info) { return roomtest::BackendName(info.param); });

}  // namespace
}  // namespace martial::testing
