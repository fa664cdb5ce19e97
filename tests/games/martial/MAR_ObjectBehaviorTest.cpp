/*
 * Runs networked props in a room of several clients, each with its own world, and checks what
 * happens on the owner and what on the copies. Start matches the players and builds a controller,
 * stage and field in each world; NewProp then has the master create a prop and waits until each
 * client holds it. The tests feed triggers and calls in by hand and step the rig until the result
 * arrives, so objects must be touched inside the scope of the client they belong to. The last test
 * runs the same behaviour without a room.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldParticleSystem.h"
#include "frame/scenes/Template.h"
#include "games/martial/MartialRoom.h"
#include "games/martial/world/MAR_GameController.h"
#include "games/martial/world/MAR_ObjectBehavior.h"
#include "games/martial/world/MAR_Rigidbody2DSync.h"
#include "games/martial/world/MAR_Stage.h"
#include "games/martial/world/MAR_StageObject.h"
#include "platform/realtime/Body2DSync.h"
#include "platform/realtime/NetworkView.h"
#include "platform/realtime/RoomClient.h"

namespace martial::testing {
namespace {

using engine::physics2d::Rigidbody2D;
constexpr int kFps = 30;

// Each client's world: a game controller with its stage, a field area trigger of respawn group
// 1 and a respawn area at (5, 5); the sounds and particles it plays are recorded.
struct WorldOf {
  MAR_GameController* gc = nullptr;
  MAR_Stage* stage = nullptr;
  engine::physics2d::BoxCollider2D* field = nullptr;
  std::vector<std::string> sounds;
  engine::Connection soundConnection;

  // Counts the particle systems below the controller, inactive ones included, so an effect still
  // counts after it has been switched off.
  int Particles() const {
    return static_cast<int>(gc->gameObject()
                                ->GetComponentsInChildren<engine::render::WorldParticleSystem>(true)
                                .size());
  }
};

class MAR_ObjectBehaviorTest : public MartialRoom {
 protected:
  // Templates are found by name when an object is instantiated, so Start registers them before
  // matching the players.
  static void RegisterTemplates() {
    TemplateRegistry::Register("MARTestProp", [](engine::GameObject* parent) {
      auto* go = engine::GameObject::Create("MARTestProp", parent);
      go->AddComponent<platform::NetworkView>();
      // Without gravity the body keeps the velocity an impulse gave it, so the tests can compare
      // exact values.
      go->AddComponent<Rigidbody2D>()->SetGravityScale(0);
      go->AddComponent<engine::physics2d::CircleCollider2D>()->radius = 0.5f;
      go->AddComponent<engine::render::SpriteRenderer>();
      go->AddComponent<MAR_StageObject>()->objectId = MAR_StageObject::PropBox;
      go->AddComponent<platform::Body2DSync>();
      go->AddComponent<MAR_Rigidbody2DSync>();
      go->AddComponent<MAR_ObjectBehavior>();
      return go;
    });
    TemplateRegistry::Register("MARTestParticle", [](engine::GameObject* parent) {
      auto* go = engine::GameObject::Create("MARTestParticle", parent);
      go->AddComponent<engine::render::WorldParticleSystem>();
      return go;
    });
  }

  bool Start(int players) {
    RegisterTemplates();
    if (!MatchFriends(players)) return false;
    // Sized once, before the loop: the sound callbacks below keep references to the elements, and
    // a later resize could move them and leave those references dangling.
    _worlds.resize(players);
    for (int i = 0; i < players; ++i) {
      WorldOf& w = _worlds[i];
      In(*P(i).member, [&] {
        auto* root = engine::GameObject::Create("MAR_GameController");
        w.gc = root->AddComponent<MAR_GameController>();
        w.stage = engine::GameObject::Create("Stage", root)->AddComponent<MAR_Stage>();
        w.stage->content = engine::GameObject::Create("Content", w.stage->gameObject());
        w.gc->stage = w.stage;
        // Each slot holds the same template, so whichever effect is played can be counted by
        // Particles.
        w.gc->particlePrefabList.assign(11, "MARTestParticle");
        w.gc->teamColorList = {engine::Color::White(), engine::Color{1, 0, 0, 1}};
        // In hundredths this is an area 1 by 1 centred on (5, 5), and the final 1 is its respawn
        // group. An object sent there may land up to 0.5 away from the centre on either axis.
        w.stage->respawnSODList = {{MAR_StageObject::Respawn, 500, 500, 100, 100, 0, 100, 1}};
        auto* field = engine::GameObject::Create("Field");
        w.field = field->AddComponent<engine::physics2d::BoxCollider2D>();
        w.field->isTrigger = true;
        w.field->size = {100, 100};
        field->Tag = "FieldArea";
        auto* area = field->AddComponent<MAR_StageObject>();
        area->objectId = MAR_StageObject::FieldArea;
        // This is the group that a prop leaving the field takes over as its respawnParam, and it
        // matches the respawn area above.
        area->param = 1;
        w.soundConnection =
            w.gc->OnPlay2DSE.Connect([&w](const std::string& name, engine::Vec2, float, float) {
              w.sounds.push_back(name);
            });
      });
    }
    return true;
  }

  // Asks the clients rather than assuming that the first player is the master. It falls back to 0
  // when none reports itself as master.
  int MasterIndex() {
    for (size_t i = 0; i < _players.size(); ++i)
      if (P(i).member->client->IsMasterClient()) return static_cast<int>(i);
    return 0;
  }

  // The master's new prop, once every client holds its copy; every copy dynamic.
  int32_t NewProp() {
    // Only the master instantiates; the other clients get their copies over the network. The view
    // id is what finds the same prop in each world.
    int m = MasterIndex();
    int32_t id = 0;
    In(*P(m).member, [&] {
      auto* prop = P(m).util->Instantiate<MAR_ObjectBehavior>("MARTestProp", nullptr, {0, 0},
                                                              {int32_t(100)});
      if (prop) id = prop->View()->ViewId();
    });
    EXPECT_NE(id, 0);
    EXPECT_TRUE(rig.RunUntil([&] {
      for (auto& p : _players)
        if (!p->member->client->FindView(id)) return false;
      return true;
    }));
    // Props start kinematic and an impulse would not move them. Each client has a body of its own,
    // so each one is released.
    for (size_t i = 0; i < _players.size(); ++i)
      In(*P(i).member, [&] { Prop(i, id)->SetIsKinematic(false); });
    return id;
  }

  // Gives null while the client holds no view of that id, which can happen before the copy arrives
  // or after the object is gone.
  MAR_ObjectBehavior* Prop(size_t i, int32_t id) {
    platform::NetworkView* view = P(i).member->client->FindView(id);
    return view ? view->GetComponent<MAR_ObjectBehavior>() : nullptr;
  }
  template <class F>
  void InAll(F f) {
    for (size_t i = 0; i < _players.size(); ++i) In(*P(i).member, [&] { f(i); });
  }

  std::vector<WorldOf> _worlds;
};

TEST_P(MAR_ObjectBehaviorTest, AnImpulsePushesOnTheOwnerOnlyWhileEveryClientPlaysItsEffect) {
  ASSERT_TRUE(Start(2));
  int m = MasterIndex(), c = 1 - m;
  int32_t id = NewProp();
  EXPECT_FLOAT_EQ(Prop(c, id)->transform().LocalScale().x, 1);

  In(*P(m).member,
     [&] { Prop(m, id)->AddForce(0, 100, 15, MAR_GameController::ParticleId::Hit, 0, 0, 1); });
  // The speed is power / 100 * gain, so 100 and 15 give 15, along angle 0.
  EXPECT_NEAR(Prop(m, id)->body->Velocity().x, 15, 1e-3);  // mass 1
  // Only the other client has to be waited for. After that both must hold exactly one sound, which
  // also shows that the owner does not play the effect twice.
  ASSERT_TRUE(rig.RunUntil([&] { return !_worlds[c].sounds.empty(); }));
  for (WorldOf* w : {&_worlds[m], &_worlds[c]}) {
    ASSERT_EQ(w->sounds.size(), 1u);
    // Only the first six characters are compared, which leaves room for a suffix after "Se_Hit".
    EXPECT_EQ(w->sounds[0].substr(0, 6), "Se_Hit");
    EXPECT_EQ(w->Particles(), 1);
  }
  // On a copy the same call plays the effect but pushes nothing.
  In(*P(c).member, [&] {
    auto* copy = Prop(c, id);
    engine::Vec2 before = copy->body->Velocity();
    // Calls the receiving half directly on a copy. The angle is 90, so a wrong push would show in
    // y, apart from the earlier push along x.
    copy->AddForceExec(90, 100, 15, MAR_GameController::ParticleId::None, 0, 0, 0);
    EXPECT_EQ(copy->body->Velocity().y, before.y);
  });
  // Gain 0 pushes nothing and still plays everywhere.
  In(*P(m).member, [&] {
    // Cleared first, because the velocity left from the first impulse would hide whether gain 0
    // adds anything.
    Prop(m, id)->body->SetVelocity({0, 0});
    Prop(m, id)->AddForce(0, 100, 0, MAR_GameController::ParticleId::Damage, 10, 10, 0);
    EXPECT_EQ(Prop(m, id)->body->Velocity().x, 0);
  });
  // The None call above adds no sound, so the second one on this client is the sound of Damage.
  ASSERT_TRUE(rig.RunUntil([&] { return _worlds[c].sounds.size() == 2; }));
  EXPECT_EQ(_worlds[m].sounds.back(), "Se_Spike");
  EXPECT_EQ(_worlds[c].sounds.back(), "Se_Spike");
}

TEST_P(MAR_ObjectBehaviorTest, OwnerOnlyCallsFromAnotherClientAreDropped) {
  ASSERT_TRUE(Start(2));
  int m = MasterIndex(), c = 1 - m;
  int32_t id = NewProp();
  std::vector<std::string> lines;
  engine::Connection logged = engine::Log::Listen(
      [&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
  // Sends the receiving halves straight from a client that does not own the prop. If the owner
  // accepted them, the first would give it a speed of 15 and the second would switch off its
  // collision.
  In(*P(c).member, [&] {
    Prop(c, id)->View()->Rpc(
        "AddForceExec", platform::RpcTarget::Others,
        {int32_t(0), int32_t(100), int32_t(15), int32_t(0), int32_t(0), int32_t(0), uint8_t(0)});
    Prop(c, id)->View()->Rpc("SetAllEnabledExec", platform::RpcTarget::Others, {false, false});
  });
  // Gives both calls time to arrive, so the unchanged state below is not just the state before
  // delivery.
  rig.Step(10);
  In(*P(m).member, [&] {
    EXPECT_EQ(Prop(m, id)->body->Velocity().x, 0);
    EXPECT_TRUE(Prop(m, id)->IsCollisionEnabled());
  });
  int dropped = 0;
  for (const auto& line : lines)
    if (line.find("who does not own the object: dropped") != std::string::npos) ++dropped;
  // One log line for each refused call. Unchanged state alone would also fit calls that never
  // arrived.
  EXPECT_EQ(dropped, 2);
}

TEST_P(MAR_ObjectBehaviorTest, AFieldOutSwitchesOffEverywhereAndTheOwnersRespawnBringsItBack) {
  ASSERT_TRUE(Start(2));
  int m = MasterIndex(), c = 1 - m;
  int32_t id = NewProp();
  // Each client sees the exit in its own physics, so the trigger is delivered in each world with
  // that world's field collider.
  InAll([&](size_t i) { Prop(i, id)->OnTriggerExit2D(*_worlds[i].field); });
  InAll([&](size_t i) {
    EXPECT_FALSE(Prop(i, id)->IsCollisionEnabled());
    EXPECT_TRUE(Prop(i, id)->IsKinematic());
    EXPECT_EQ(Prop(i, id)->respawnParam, 1);
  });
  rig.Step(kFps);  // half-way: a second exit while off does not start again
  InAll([&](size_t i) { Prop(i, id)->OnTriggerExit2D(*_worlds[i].field); });
  InAll([&](size_t i) { EXPECT_FALSE(Prop(i, id)->IsVisible()); });
  // The limit is 45 frames. With one second gone about 30 remain, but a wait started afresh by the
  // second exit would need about 60 and run out here. Watching the copy shows that the return also
  // reaches the other client.
  ASSERT_TRUE(rig.RunUntil([&] { return Prop(c, id)->IsCollisionEnabled(); }, kFps * 3 / 2));
  InAll([&](size_t i) {
    EXPECT_TRUE(Prop(i, id)->IsVisible());
    EXPECT_FALSE(Prop(i, id)->IsKinematic());
  });
  In(*P(m).member, [&] {
    engine::Vec3 p = Prop(m, id)->transform().Position();
    // Half the width of the respawn area plus a little slack for rounding.
    EXPECT_NEAR(p.x, 5, 0.51f);
    EXPECT_NEAR(p.y, 5, 0.51f);
    // Back to -1, which means that no respawn is pending.
    EXPECT_EQ(Prop(m, id)->respawnParam, -1);
  });
  // The copy gets its position through the body sync, so it needs some frames to settle before the
  // two are compared.
  rig.Step(10);
  engine::Vec3 a = Prop(m, id)->transform().Position(), b = Prop(c, id)->transform().Position();
  EXPECT_LT(std::hypot(a.x - b.x, a.y - b.y), 0.05f);
}

TEST_P(MAR_ObjectBehaviorTest, AWarpSendsTheObjectToItsGroupOnEveryClient) {
  ASSERT_TRUE(Start(2));
  int m = MasterIndex(), c = 1 - m;
  int32_t id = NewProp();
  std::vector<engine::physics2d::BoxCollider2D*> warps;
  InAll([&](size_t) {
    auto* warp = engine::GameObject::Create("Warp");
    auto* so = warp->AddComponent<MAR_StageObject>();
    so->objectId = MAR_StageObject::Warp;
    // Names the respawn group the warp leads to, the same group 1 as the area that Start sets up.
    so->param = 1;
    auto* box = warp->AddComponent<engine::physics2d::BoxCollider2D>();
    box->isTrigger = true;
    // InAll visits the clients in index order, so warps[i] belongs to client i. A prop must only
    // be handed a collider from its own world.
    warps.push_back(box);
  });
  InAll([&](size_t i) { Prop(i, id)->OnTriggerEnter2D(*warps[i]); });
  InAll([&](size_t i) { EXPECT_FALSE(Prop(i, id)->IsCollisionEnabled()); });
  ASSERT_TRUE(rig.RunUntil([&] { return Prop(c, id)->IsCollisionEnabled(); }, kFps * 3));
  engine::Vec3 b = Prop(c, id)->transform().Position();
  // Read on the copy, with a little more slack than the half width of the area.
  EXPECT_NEAR(b.x, 5, 0.6f);
  EXPECT_NEAR(b.y, 5, 0.6f);
  (void)m;
}

TEST_P(MAR_ObjectBehaviorTest, TheNewMasterFinishesARespawnTheOldMasterLeftHalfDone) {
  ASSERT_TRUE(Start(3));
  int m = MasterIndex();
  int32_t id = NewProp();
  InAll([&](size_t i) { Prop(i, id)->OnTriggerExit2D(*_worlds[i].field); });
  // Fifteen frames are well short of the wait, so the prop is still off when its owner leaves and
  // no respawn has been sent yet.
  rig.Step(kFps / 2);
  ASSERT_TRUE(rig.DropClient(rig[static_cast<size_t>(m)]));
  std::vector<size_t> rest;
  for (size_t i = 0; i < _players.size(); ++i)
    if (static_cast<int>(i) != m) rest.push_back(i);
  // The prop has to outlive the master that made it, so a missing prop counts as not finished. The
  // limit of 180 frames leaves time for the handover as well as the wait.
  ASSERT_TRUE(rig.RunUntil(
      [&] {
        for (size_t i : rest)
          if (!Prop(i, id) || !Prop(i, id)->IsCollisionEnabled()) return false;
        return true;
      },
      kFps * 6));
  for (size_t i : rest) EXPECT_TRUE(Prop(i, id)->IsVisible());
}

TEST_P(MAR_ObjectBehaviorTest, OfflineEveryObjectIsOwnedAndPushedLocally) {
  RegisterTemplates();
  // A bare world with no client in it, so ownership and pushes have to work without a room.
  engine::ManualClock clock;
  engine::World world{clock};
  engine::World::Scope scope{world};
  auto* root = engine::GameObject::Create("MAR_GameController");
  auto* util = root->AddComponent<MAR_Util>();
  root->AddComponent<MAR_GameController>();
  world.Frame();
  auto* prop = util->Instantiate<MAR_ObjectBehavior>("MARTestProp", nullptr, {0, 0});
  ASSERT_NE(prop, nullptr);
  EXPECT_TRUE(prop->IsMine());
  EXPECT_TRUE(prop->IsKinematic());  // objects start frozen
  prop->SetIsKinematic(false);
  prop->AddForce(90, 50, 10, MAR_GameController::ParticleId::None, 0, 0, 0);
  // Power 50 at gain 10 gives 50 / 100 * 10 = 5, straight up at 90 degrees.
  EXPECT_NEAR(prop->body->Velocity().y, 5, 1e-3);
  prop->Destroy();
  // The prop is looked for only after a frame has passed, which gives the destruction time to take
  // effect.
  world.Frame();
  EXPECT_EQ(world.FindObjectOfType<MAR_ObjectBehavior>(), nullptr);
}

// Each test above runs once for every backend listed here.
INSTANTIATE_TEST_SUITE_P(Backends, MAR_ObjectBehaviorTest,
                         ::testing::Values(roomtest::Backend::InProcess),
                         [](const auto& info) { return roomtest::BackendName(info.param); });

}  // namespace
}  // namespace martial::testing
