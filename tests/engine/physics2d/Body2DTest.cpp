// Rigid bodies and colliders on Box2D: contacts queued during the step and delivered after it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/physics2d/BodyWorld2D.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CapsuleCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/IContactHandler2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace {

using namespace engine;
using namespace engine::physics2d;

// Writes "<receiver> enter <other>" and the like for every contact event it hears.
struct Recorder : Behaviour, IContactHandler2D {
  std::vector<std::string>* log = nullptr;
  std::function<void(const std::string&, Collider2D&)> onEvent;
  void Note(const std::string& what, Collider2D& other) {
    log->push_back(gameObject()->Name() + " " + what + " " + other.gameObject()->Name());
    if (onEvent) onEvent(what, other);
  }
  void OnCollisionEnter2D(const Collision2D& c) override { Note("enter", *c.otherCollider); }
  void OnCollisionStay2D(const Collision2D& c) override { Note("stay", *c.otherCollider); }
  void OnCollisionExit2D(const Collision2D& c) override { Note("exit", *c.otherCollider); }
  void OnTriggerEnter2D(Collider2D& other) override { Note("trigger-enter", other); }
  void OnTriggerExit2D(Collider2D& other) override { Note("trigger-exit", other); }
};

struct Bodies2D : ::testing::Test {
  std::vector<std::string> log;
  ManualClock clock;
  World world{clock};
  World::Scope scope{world};

  void SetUp() override { BodyWorld2D::Of(world).SetGravity({0, 0}); }

  GameObject* Object(const std::string& name, Vec2 at, GameObject* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    if (parent)
      go->transform().SetLocalPosition({at.x, at.y, 0});
    else
      go->transform().SetPosition({at.x, at.y, 0});
    go->AddComponent<Recorder>()->log = &log;
    return go;
  }
  Rigidbody2D* Body(GameObject* go, BodyType2D type = BodyType2D::Dynamic) {
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->SetBodyType(type);
    return rb;
  }
  BoxCollider2D* Box(GameObject* go, Vec2 size, bool trigger = false) {
    auto* c = go->AddComponent<BoxCollider2D>();
    c->size = size;
    c->isTrigger = trigger;
    return c;
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) {
      clock.Advance(0.02);
      world.Frame();
    }
  }
  int Count(const std::string& line) const {
    return static_cast<int>(std::count(log.begin(), log.end(), line));
  }
};

TEST_F(Bodies2D, ABoxLeavingASensorGivesOneTriggerExit) {
  GameObject* sensor = Object("sensor", {0, 0});
  Box(sensor, {2, 2}, true);
  GameObject* box = Object("box", {0, 0});
  Box(box, {0.5f, 0.5f});
  Body(box)->SetVelocity({10, 0});
  Steps(30);
  EXPECT_EQ(Count("sensor trigger-enter box"), 1);
  EXPECT_EQ(Count("box trigger-enter sensor"), 1);
  EXPECT_EQ(Count("sensor trigger-exit box"), 1);
  EXPECT_EQ(Count("box trigger-exit sensor"), 1);
  EXPECT_GT(box->transform().Position().x, 3);  // the dynamic body drove its transform
}

TEST_F(Bodies2D, AColliderDisabledInsideASensorGivesTheExitToBothSides) {
  GameObject* sensor = Object("sensor", {0, 0});
  Box(sensor, {2, 2}, true);
  GameObject* box = Object("box", {0, 0});
  auto* collider = Box(box, {0.5f, 0.5f});
  Body(box);
  Steps(2);
  ASSERT_EQ(Count("sensor trigger-enter box"), 1);
  collider->SetEnabled(false);
  EXPECT_EQ(Count("sensor trigger-exit box"), 1);
  EXPECT_EQ(Count("box trigger-exit sensor"), 1);
  Steps(3);
  EXPECT_EQ(Count("sensor trigger-exit box"), 1);
  collider->SetEnabled(true);
  Steps(1);
  EXPECT_EQ(Count("sensor trigger-enter box"), 2);
}

TEST_F(Bodies2D, AnIgnoredPairPassesThroughWhileOthersCollide) {
  GameObject* wall = Object("wall", {2, 0});
  auto* wallCollider = Box(wall, {0.5f, 4});
  GameObject* ghost = Object("ghost", {0, 1});
  auto* ghostCollider = Box(ghost, {0.5f, 0.5f});
  Body(ghost)->SetVelocity({5, 0});
  GameObject* solid = Object("solid", {0, -1});
  Box(solid, {0.5f, 0.5f});
  Body(solid)->SetVelocity({5, 0});
  BodyWorld2D::Of(world).IgnoreCollision(*ghostCollider, *wallCollider);
  Steps(50);
  EXPECT_TRUE(BodyWorld2D::Of(world).GetIgnoreCollision(*wallCollider, *ghostCollider));
  EXPECT_GT(ghost->transform().Position().x, 4);
  EXPECT_LT(solid->transform().Position().x, 2);
  EXPECT_EQ(Count("ghost enter wall"), 0);
  EXPECT_EQ(Count("solid enter wall"), 1);
  EXPECT_EQ(Count("wall enter solid"), 1);
}

TEST_F(Bodies2D, StayComesEveryStepAtRestAndNoneAfterSeparation) {
  BodyWorld2D::Of(world).SetGravity({0, -9.81f});
  GameObject* floor = Object("floor", {0, 0});
  Box(floor, {10, 1});
  GameObject* box = Object("box", {0, 0.75f});
  Box(box, {0.5f, 0.5f});
  Rigidbody2D* rb = Body(box);
  Steps(5);
  ASSERT_EQ(Count("box enter floor"), 1);
  int stays = Count("box stay floor");
  Steps(100);  // long enough for Box2D to put the box to sleep
  EXPECT_EQ(Count("box stay floor"), stays + 100);
  EXPECT_EQ(Count("floor stay box"), Count("box stay floor"));
  rb->SetGravityScale(0);
  rb->SetVelocity({0, 5});
  Steps(3);
  EXPECT_EQ(Count("box exit floor"), 1);
  int after = Count("box stay floor");
  Steps(10);
  EXPECT_EQ(Count("box stay floor"), after);
}

TEST_F(Bodies2D, KinematicOnStopsABodyAndImpulseChangesVelocityByItOverMass) {
  GameObject* box = Object("box", {0, 0});
  Box(box, {1, 1});
  Rigidbody2D* rb = Body(box);
  rb->SetMass(4);
  Steps(1);
  rb->AddForce({8, -2});
  EXPECT_NEAR(rb->Velocity().x, 2, 1e-4);
  EXPECT_NEAR(rb->Velocity().y, -0.5f, 1e-4);
  rb->SetAngularVelocity(90);
  rb->SetIsKinematic(true);
  EXPECT_EQ(rb->Velocity().x, 0);
  EXPECT_EQ(rb->Velocity().y, 0);
  EXPECT_EQ(rb->AngularVelocity(), 0);
  float x = box->transform().Position().x;
  Steps(10);
  EXPECT_FLOAT_EQ(box->transform().Position().x, x);
}

TEST_F(Bodies2D, AHitterMovedEachFrameKeepsOneContactAndTellsItsBody) {
  GameObject* target = Object("target", {1.2f, 0});
  Box(target, {1, 1});
  Body(target, BodyType2D::Kinematic);
  GameObject* puppet = Object("puppet", {0, 0});
  Body(puppet);
  GameObject* hand = Object("hand", {0, 0}, puppet);
  auto* circle = hand->AddComponent<CircleCollider2D>();
  circle->radius = 0.3f;
  Steps(1);
  for (int i = 0; i < 20; ++i) {
    hand->transform().SetLocalPosition({0.5f + 0.005f * i, 0.01f * i, 0});
    Steps(1);
  }
  EXPECT_EQ(Count("hand enter target"), 1);
  EXPECT_EQ(Count("puppet enter target"), 1);  // the body's object hears its child's contacts
  EXPECT_EQ(Count("hand exit target"), 0);
  EXPECT_GE(Count("hand stay target"), 15);
  hand->transform().SetLocalPosition({-2, 0, 0});
  Steps(1);
  EXPECT_EQ(Count("hand exit target"), 1);
}

// Destroyed at once or at the end of the frame, the other box hears nothing more, and its
// queued enter reaches no one.
TEST_F(Bodies2D, AColliderDestroyedByAnEarlierHandlerGetsNoEvent) {
  for (bool immediate : {false, true}) {
    SCOPED_TRACE(immediate ? "DestroyImmediate" : "Destroy");
    log.clear();
    GameObject* wall = Object("wall", {0, 0});
    Box(wall, {0.5f, 4});
    GameObject* first = Object("first", {-0.5f, 1});
    Box(first, {0.5f, 0.5f});
    Body(first)->SetVelocity({5, 0});
    GameObject* second = Object("second", {-0.5f, -1});
    Box(second, {0.5f, 0.5f});
    Body(second)->SetVelocity({5, 0});
    // Both touch the wall in the same step; the wall's first handler destroys the other.
    GameObject* survivor = nullptr;
    wall->GetComponent<Recorder>()->onEvent = [&](const std::string& what, Collider2D& other) {
      if (what != "enter" || survivor) return;
      survivor = other.gameObject();
      GameObject* victim = survivor == first ? second : first;
      if (immediate)
        DestroyImmediate(victim);
      else
        Destroy(victim);
    };
    Steps(20);
    EXPECT_EQ(Count("wall enter first") + Count("wall enter second"), 1);
    EXPECT_EQ(Count("first enter wall") + Count("second enter wall"), 1);
    EXPECT_EQ(Count("wall exit first") + Count("wall exit second"), 0);
    EXPECT_GT(Count("wall stay " + survivor->Name()), 10);
    Destroy(wall);
    Destroy(survivor);
    Steps(1);
  }
}

void ExpectSame(Vec3 a, Vec3 b) {
  EXPECT_EQ(a.x, b.x);
  EXPECT_EQ(a.y, b.y);
  EXPECT_EQ(a.z, b.z);
}

// An outline that changes its number of pieces is built anew, which ends its contacts at once;
// a handler of those exits that destroys a collider still to be synced in the same step leaves
// the step to skip it.
TEST_F(Bodies2D, AColliderDestroyedWhileTheStepSyncsOutlinesIsSkipped) {
  GameObject* grower = Object("grower", {0, 0});
  auto* capsule = grower->AddComponent<CapsuleCollider2D>();
  capsule->size = {1, 1};  // as wide as long: one circle
  GameObject* box = Object("box", {0.6f, 0});
  Box(box, {0.5f, 0.5f});
  Body(box);
  GameObject* victim = Object("victim", {5, 0});
  Box(victim, {0.5f, 0.5f});
  GameObject* bystander = Object("bystander", {5, 0.2f});
  Box(bystander, {0.5f, 0.5f});
  Body(bystander);
  Steps(2);
  ASSERT_EQ(Count("box enter grower"), 1);
  ASSERT_EQ(Count("bystander enter victim"), 1);
  box->GetComponent<Recorder>()->onEvent = [&](const std::string& what, Collider2D& other) {
    if (what == "exit" && other.gameObject() == grower && victim) {
      DestroyImmediate(victim);
      victim = nullptr;
    }
  };
  capsule->size = {1, 3};  // two circles and a box now
  Steps(2);
  EXPECT_EQ(victim, nullptr);
  EXPECT_EQ(Count("box exit grower"), 1);
  EXPECT_EQ(Count("box enter grower"), 2);
  EXPECT_EQ(Count("bystander exit victim"), 1);
  const int stays = Count("bystander stay victim");
  Steps(3);
  EXPECT_EQ(Count("bystander stay victim"), stays);
}

// A dynamic body under parents writes its pose back exactly as SetPosition and SetEulerAngles
// would: the adapter keeps what the parents make of it while they stay as they are, and sees
// when they change.
TEST_F(Bodies2D, APoseUnderParentsIsWrittenAsTheTransformsOwnSettersWould) {
  struct Case {
    const char* name;
    Vec3 position, euler, scale;
  } cases[] = {
      {"plain parents", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
      {"moved", {3, -2, 1.5f}, {0, 0, 0}, {1, 1, 1}},
      {"turned in the plane", {1, 1, 0}, {0, 0, 30}, {1, 1, 1}},
      {"stretched", {0, 2, 0}, {0, 0, 10}, {2, 0.5f, 1}},
      {"mirrored", {0, 0, 0}, {0, 180, 0}, {1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* top = Object("top", {0, 0});
    GameObject* middle = Object("middle", {0, 0}, top);
    middle->transform().SetLocalPosition(c.position);
    middle->transform().SetLocalEulerAngles(c.euler);
    middle->transform().SetLocalScale(c.scale);
    GameObject* box = Object("box", {0.5f, 0.2f}, middle);
    box->transform().SetLocalEulerAngles({0, 0, 20});
    Box(box, {0.5f, 0.5f});
    Rigidbody2D* rb = Body(box);
    // A twin under the same parents, moved only by the setters.
    GameObject* twin = Object("twin", {0, 0}, middle);
    for (int step = 0; step < 12; ++step) {
      if (step == 6) top->transform().SetLocalEulerAngles({0, 0, 15});  // the parents change
      rb->SetVelocity({1.5f, -0.5f});
      rb->SetAngularVelocity(40);
      twin->transform().SetLocalPosition(box->transform().LocalPosition());
      twin->transform().SetLocalEulerAngles(box->transform().LocalEulerAngles());
      Steps(1);
      Vec2 p = rb->Position();
      Transform& t = twin->transform();
      t.SetPosition({p.x, p.y, t.Position().z});
      Vec3 e = t.EulerAngles();
      t.SetEulerAngles({e.x, e.y, rb->Rotation()});
      SCOPED_TRACE(step);
      ExpectSame(box->transform().LocalPosition(), t.LocalPosition());
      ExpectSame(box->transform().LocalEulerAngles(), t.LocalEulerAngles());
    }
    Destroy(top);
    Steps(1);
  }
}

// The adapter drops what it kept of objects gone now and then; the objects that stay go on
// hearing their contacts after that.
TEST_F(Bodies2D, ContactsGoOnAfterTheHandlersOfObjectsGoneAreDropped) {
  BodyWorld2D::Of(world).SetGravity({0, -9.81f});
  GameObject* floor = Object("floor", {0, 0});
  Box(floor, {20, 1});
  GameObject* box = Object("box", {0, 0.75f});
  Box(box, {0.5f, 0.5f});
  Body(box);
  for (int round = 0; round < 4; ++round) {
    // Short-lived boxes land beside it and go.
    for (int i = 0; i < 5; ++i) {
      GameObject* brief = Object("brief", {2.0f + i, 0.75f});
      Box(brief, {0.5f, 0.5f});
      Body(brief);
      Steps(20);
      Destroy(brief);
    }
    Steps(60);
  }
  // 640 steps: the dropped entries went at least twice.
  const int stays = Count("box stay floor");
  Steps(5);
  EXPECT_EQ(Count("box stay floor"), stays + 5);
  EXPECT_EQ(Count("floor stay box"), Count("box stay floor"));
  EXPECT_GE(Count("brief enter floor"), 20);
}

TEST_F(Bodies2D, SizesThatWouldUpsetBox2DAreClampedAndLogged) {
  std::vector<std::string> lines;
  Connection listen =
      Log::Listen([&](LogLevel, std::string_view text) { lines.emplace_back(text); });
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  for (Vec2 size : {Vec2{0, 1}, Vec2{-1, 1}, Vec2{nan, 1}, Vec2{1, inf}, Vec2{1e9f, 1}}) {
    GameObject* go = Object("odd", {0, 0});
    Box(go, size);
    Body(go)->SetMass(0);
  }
  GameObject* capsule = Object("capsule", {0, 0});
  capsule->AddComponent<CapsuleCollider2D>()->size = {0, nan};
  capsule->transform().SetLocalScale({0, 0, 1});
  Steps(5);
  int clamped = 0;
  for (const auto& line : lines) clamped += line.find("clamped") != std::string::npos;
  EXPECT_GE(clamped, 6);
}

TEST_F(Bodies2D, AMovedStaticObjectMovesItsBody) {
  GameObject* wall = Object("wall", {5, 0});
  Box(wall, {0.5f, 4});
  GameObject* box = Object("box", {0, 0});
  Box(box, {0.5f, 0.5f});
  Body(box);
  Steps(2);
  EXPECT_EQ(Count("box enter wall"), 0);
  wall->transform().SetPosition({0.3f, 0, 0});
  Steps(2);
  EXPECT_EQ(Count("box enter wall"), 1);
}

// The adapter leaves an outline alone while nothing it is made of changed: every way of
// changing one must still reach Box2D. A hand on an arm of a body and a wall on a holder stand
// apart; each change brings them together.
TEST_F(Bodies2D, EveryChangeOfAnOutlineOrAPoseReachesTheBodies) {
  struct Scene {
    GameObject *rig, *probe, *arm, *hand, *holder, *wall;
    CircleCollider2D* handCircle;
    BoxCollider2D* wallBox;
  };
  struct Case {
    const char* name;
    std::function<void(Scene&)> change;
  } cases[] = {
      {"hand moved on its arm",
       [](Scene& s) {
         s.hand->transform().SetLocalPosition({1.6f, 0, 0});
       }},
      {"arm moved on the body",
       [](Scene& s) {
         s.arm->transform().SetLocalPosition({1.6f, 0, 0});
       }},
      {"arm turned on the body",
       [](Scene& s) {
         s.hand->transform().SetLocalPosition({0, -1.6f, 0});
         s.arm->transform().SetLocalEulerAngles({0, 0, 90});
       }},
      {"arm stretched",
       [](Scene& s) {
         s.arm->transform().SetLocalScale({6, 6, 1});
       }},
      {"hand grown", [](Scene& s) { s.handCircle->radius = 1.8f; }},
      {"hand offset",
       [](Scene& s) {
         s.handCircle->offset = {1.6f, 0};
       }},
      {"wall grown",
       [](Scene& s) {
         s.wallBox->size = {4, 1};
       }},
      {"wall moved",
       [](Scene& s) {
         s.wall->transform().SetLocalPosition({0.6f, 0, 0});
       }},
      {"wall stretched",
       [](Scene& s) {
         s.wall->transform().SetLocalScale({4, 1, 1});
       }},
      {"holder moved",
       [](Scene& s) {
         s.holder->transform().SetPosition({-1.4f, 0, 0});
       }},
      {"probe moved",
       [](Scene& s) {
         s.probe->transform().SetLocalPosition({1.4f, 0, 0});
       }},
      {"rig moved",
       [](Scene& s) {
         s.rig->transform().SetPosition({1.4f, 0, 0});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    Scene s{};
    s.rig = Object("rig", {0, 0});
    s.probe = Object("probe", {0, 0}, s.rig);
    Body(s.probe);
    s.arm = Object("arm", {0, 0}, s.probe);
    s.hand = Object("hand", {0, 0}, s.arm);
    s.handCircle = s.hand->AddComponent<CircleCollider2D>();
    s.handCircle->radius = 0.3f;
    s.holder = Object("holder", {0, 0});
    s.wall = Object("wall", {2, 0}, s.holder);
    s.wallBox = Box(s.wall, {1, 1});
    Steps(3);
    ASSERT_EQ(Count("hand enter wall"), 0);
    c.change(s);
    Steps(2);
    EXPECT_EQ(Count("hand enter wall"), 1);
    Destroy(s.rig);
    Destroy(s.holder);
    Steps(1);
  }
}

// What the adapter keeps of an object's handlers follows its components: one added later
// hears the next events, one destroyed by another handler hears nothing more.
TEST_F(Bodies2D, HandlersAddedOrDestroyedBetweenEventsAreHeardOrSkipped) {
  GameObject* floor = Object("floor", {0, 0});
  Box(floor, {10, 1});
  GameObject* box = Object("box", {0, 0.75f});
  Box(box, {0.5f, 0.5f});
  Body(box);
  Steps(3);
  ASSERT_EQ(Count("box enter floor"), 1);
  // A second recorder on the box, under another name in the log.
  std::vector<std::string> late;
  auto* second = box->AddComponent<Recorder>();
  second->log = &late;
  Steps(1);
  EXPECT_EQ(std::count(late.begin(), late.end(), "box stay floor"), 1);
  // The first handler destroys the second at its next stay: the second hears no more.
  const int stays = Count("box stay floor");
  box->GetComponent<Recorder>()->onEvent = [&](const std::string& what, Collider2D&) {
    if (what == "stay" && second) {
      DestroyImmediate(second);
      second = nullptr;
    }
  };
  Steps(3);
  EXPECT_EQ(std::count(late.begin(), late.end(), "box stay floor"), 1);
  EXPECT_EQ(Count("box stay floor"), stays + 3);
}

}  // namespace
