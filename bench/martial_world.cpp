// The martial world at the game's scale: four puppets firing a limb every 0.2 s, 30 props and
// items, 60 static pieces, one frame of the world (its fixed steps, contacts, the objects'
// updates) per iteration; the world's physics step alone; and beside it the bare Box2D step of
// a copy of the same bodies (the baseline), kicked alike and stepped at the same fixed rate.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/physics2d/BodyWorld2D.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "frame/content/AssetManager.h"
#include "games/martial/MAR_Recorders.h"
#include "games/martial/core/MAR_DummyPlayerManager.h"
#include "games/martial/core/MAR_RoomProperties.h"
#include "games/martial/core/MAR_Util.h"
#include "games/martial/objects/MAR_ObjectTemplates.h"
#include "games/martial/objects/MAR_WorldAssets.h"
#include "games/martial/world/MAR_GameController.h"
#include "games/martial/world/MAR_ObjectBehavior.h"
#include "games/martial/world/MAR_Puppet.h"
#include "games/martial/world/MAR_PuppetTemplate.h"
#include "games/martial/world/MAR_Stage.h"

namespace {

using namespace martial;

constexpr double kFrame = 1.0 / 30;
constexpr int kPuppets = 4, kObjects = 30, kStatics = 60;
constexpr int kFramesPerShot = 6;  // 0.2 s

// Where the n-th of `count` things stands on a field 16 wide.
engine::Vec2 Spot(int n, int count, float y) {
  return {-8 + 16.0f * (n + 0.5f) / static_cast<float>(count), y};
}

struct GameScaleWorld {
  engine::ManualClock clock;
  engine::World world{clock, "bench"};
  engine::World::Scope scope{world};
  testing::RecordingMatchController ui;
  MAR_GameController* gc = nullptr;
  std::vector<engine::physics2d::Rigidbody2D*> puppetBodies;
  int dynamicBodies = 0;
  int colliders = 0;

  GameScaleWorld() {
    engine::Log::SetEnabled(false);
    // Every build of the world and every run of it the same: the game draws from this.
    MAR_Util::SetRandomSeed(7);
    MAR_WorldAssets::Register();
    auto* util = engine::GameObject::Create("MAR_Util");
    util->AddComponent<MAR_Util>();
    util->AddComponent<MAR_DummyPlayerManager>()->UseDrawnPlayers();
    ui.table = util->AddComponent<MAR_RoomProperties>();
    gc = common::AssetManager::InstantiateByName(MAR_WorldAssets::GameController, nullptr)
             ->GetComponent<MAR_GameController>();
    engine::physics2d::BodyWorld2D::Of(world).SetGravity({0, -9.8f});
    world.Frame();
    engine::GameObject* content = gc->stage->content.Get();
    // The static pieces: a floor of 20 boards, two rows of 10 ledges, two walls of 5 and a
    // ceiling of 10, so that the puppets stay in the field as on a stage.
    auto board = [&](engine::Vec2 at, engine::Vec2 size) {
      auto* piece = engine::GameObject::Create("Board", content);
      piece->transform().SetPosition({at.x, at.y, 0});
      piece->transform().SetLocalScale({size.x, size.y, 1});
      piece->AddComponent<engine::physics2d::BoxCollider2D>();
      piece->Tag = "Environment";
    };
    for (int i = 0; i < 20; ++i) board(Spot(i, 20, -6), {0.8f, 0.4f});
    for (int i = 0; i < 20; ++i) board(Spot(i % 10, 10, i < 10 ? -1.0f : 2.5f), {0.5f, 0.4f});
    for (int i = 0; i < 10; ++i) {
      const float side = i < 5 ? -8.2f : 8.2f;
      board({side, -4.5f + 3 * static_cast<float>(i % 5)}, {0.4f, 3});
    }
    for (int i = 0; i < 10; ++i) board(Spot(i, 10, 9), {1.6f, 0.4f});
    static_assert(20 + 20 + 10 + 10 == kStatics);
    for (uint8_t i = 0; i < kPuppets; ++i) gc->AddRole(i, static_cast<uint8_t>(i + 1), {i + 1});
    for (uint8_t i = 0; i < kPuppets; ++i) {
      auto* go = MAR_PuppetTemplate::Build(content);
      engine::Vec2 at = Spot(i, kPuppets, -4);
      go->transform().SetPosition({at.x, at.y, 0});
      platform::RoomValue::Array data{int32_t(-30), int32_t(30), int32_t(20), int32_t(-20), i};
      go->GetComponent<MAR_Puppet>()->Init(data);
      puppetBodies.push_back(go->GetComponent<engine::physics2d::Rigidbody2D>());
    }
    const char* kinds[] = {MAR_ObjectTemplates::PropBox,  MAR_ObjectTemplates::PropBarrel,
                           MAR_ObjectTemplates::PropBomb, MAR_ObjectTemplates::PropSpikeBall,
                           MAR_ObjectTemplates::ItemStar, MAR_ObjectTemplates::ItemClock};
    for (int i = 0; i < kObjects; ++i) {
      engine::Vec2 at = Spot(i % 15, 15, i < 15 ? 0.5f : 4);
      auto* o = util->GetComponent<MAR_Util>()->InstantiateObject(kinds[i % 6], content, at);
      if (auto* b = o ? o->GetComponent<MAR_ObjectBehavior>() : nullptr) b->SetIsKinematic(false);
    }
    gc->stage->SetFreeze(false);
    // One frame of play puts the bodies where their objects stand: until the first fixed step
    // Box2D still holds them where they were made.
    clock.Advance(kFrame);
    world.Frame();
    for (auto* body : world.FindObjectsOfType<engine::physics2d::Rigidbody2D>())
      dynamicBodies += body->gameObject()->ActiveInHierarchy() ? 1 : 0;
    for (auto* collider : world.FindObjectsOfType<engine::physics2d::Collider2D>())
      colliders += collider->gameObject()->ActiveInHierarchy() ? 1 : 0;
  }
};

// Every benchmark of the world plays the same 200 s from the same start. The frame's cost
// moves along the play (a prop wedged between two pieces keeps continuous collision at its
// most sub-steps while it stays there), so a length left to the runner would time a different
// stretch on each machine and each build. The two step benchmarks run once each, so that they
// start alike and the bare one can follow what the game did to its bodies step by step.
constexpr int kStepFrames = 6000;

void BM_MartialWorldFrameAtGameScale(benchmark::State& state) {
  GameScaleWorld w;
  std::mt19937 random(7);
  int frame = 0;
  for (auto _ : state) {
    if (frame++ % kFramesPerShot == 0)
      w.gc->OnLimbArcPressed(static_cast<uint8_t>(random() % 4), static_cast<int>(random() % 90),
                             60 + static_cast<int>(random() % 41));
    w.clock.Advance(kFrame);
    w.world.Frame();
    if (w.ui.calls.size() > 4096) w.ui.calls.clear();
  }
  state.counters["bodies"] = w.dynamicBodies;
  state.counters["colliders"] = w.colliders;
}
BENCHMARK(BM_MartialWorldFrameAtGameScale)->Iterations(kStepFrames);

// One shot of the puppets as both the world and the baseline take it: a puppet kicked by an
// impulse of a recoil's size (power 60 to 100 at the recoil's gain) in a direction 0 to 359.
struct Shot {
  int puppet;
  b2Vec2 impulse;
};

Shot NextShot(std::mt19937& random) {
  Shot shot{static_cast<int>(random() % kPuppets), {}};
  const double angle = static_cast<double>(random() % 360) * 3.14159265358979 / 180;
  const float k = static_cast<float>(60 + random() % 41) / 100 * 18;
  shot.impulse = {static_cast<float>(std::cos(angle)) * k, static_cast<float>(std::sin(angle)) * k};
  return shot;
}

// Awake and present dynamic bodies, summed once a second of play: the two step benchmarks
// report their means, to show the work was alike.
struct Load {
  double samples = 0, awake = 0, present = 0, contacts = 0;
  void Sample(b2World& world) {
    ++samples;
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
      if (b->GetType() != b2_dynamicBody || !b->IsEnabled()) continue;
      ++present;
      awake += b->IsAwake() ? 1 : 0;
    }
    contacts += world.GetContactCount();
  }
  void Report(benchmark::State& state) const {
    state.counters["awake"] = samples ? awake / samples : 0;
    state.counters["present"] = samples ? present / samples : 0;
    state.counters["contacts"] = samples ? contacts / samples : 0;
  }
};

// The game's bodies in the order Box2D made them (the order the bare copy keeps), each with
// the component that owns it; none for a collider's own static body.
std::vector<engine::physics2d::Rigidbody2D*> BodiesInOrder(GameScaleWorld& game) {
  b2World& from = engine::physics2d::BodyWorld2D::Of(game.world).Box2D();
  std::unordered_map<const b2Body*, engine::physics2d::Rigidbody2D*> owner;
  for (auto* rb : game.world.FindObjectsOfType<engine::physics2d::Rigidbody2D>())
    if (rb->_body) owner[rb->_body] = rb;
  std::vector<engine::physics2d::Rigidbody2D*> order;
  for (b2Body* b = from.GetBodyList(); b; b = b->GetNext())
    order.push_back(owner.count(b) ? owner[b] : nullptr);
  std::reverse(order.begin(), order.end());
  return order;
}

// The same world's physics step alone (the adapter's step: pose and shape sync, the contact
// queue and its delivery to the objects), at the frame's fixed steps, the puppets kicked.
void BM_MartialWorldPhysicsStepOnly(benchmark::State& state) {
  GameScaleWorld w;
  std::mt19937 random(7);
  auto& bodies = engine::physics2d::BodyWorld2D::Of(w.world);
  const double fixed = engine::Time::fixedDeltaTime();
  double pending = 0;
  int frame = 0;
  Load load;
  for (auto _ : state) {
    if (frame++ % kFramesPerShot == 0) {
      Shot shot = NextShot(random);
      w.puppetBodies[static_cast<size_t>(shot.puppet)]->AddForce({shot.impulse.x, shot.impulse.y});
    }
    pending += kFrame;
    while (pending >= fixed) {
      bodies.Step(static_cast<float>(fixed));
      pending -= fixed;
    }
    if (frame % 30 == 0) load.Sample(bodies.Box2D());
  }
  state.counters["bodies"] = w.dynamicBodies;
  load.Report(state);
}
BENCHMARK(BM_MartialWorldPhysicsStepOnly)->Iterations(kStepFrames);

// Ignores the pairs the adapter was told to ignore, as a bare Box2D program would.
struct PairFilter : b2ContactFilter {
  std::set<std::pair<b2Fixture*, b2Fixture*>> ignored;
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    if (!b2ContactFilter::ShouldCollide(a, b)) return false;
    return !ignored.count(a < b ? std::pair{a, b} : std::pair{b, a});
  }
};

// A bare Box2D world holding a copy of the game world's bodies as they stand: each body's
// type, pose, velocities, damping and mass, each fixture's shape and material, in the same
// order, and the ignored pairs.
struct BareCopy {
  b2World world{b2Vec2(0, 0)};
  std::vector<b2Body*> bodies;  // in the order of BodiesInOrder
  std::unordered_map<const b2Fixture*, b2Fixture*> fixtureOf;
  PairFilter filter;

  explicit BareCopy(GameScaleWorld& game) {
    b2World& from = engine::physics2d::BodyWorld2D::Of(game.world).Box2D();
    world.SetGravity(from.GetGravity());
    // Box2D lists the newest first: copying from the back keeps the order.
    std::vector<b2Body*> list;
    for (b2Body* b = from.GetBodyList(); b; b = b->GetNext()) list.push_back(b);
    std::unordered_map<const b2Body*, b2Body*> bodyOf;
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
      b2Body* b = *it;
      b2BodyDef def;
      def.type = b->GetType();
      def.position = b->GetPosition();
      def.angle = b->GetAngle();
      def.linearVelocity = b->GetLinearVelocity();
      def.angularVelocity = b->GetAngularVelocity();
      def.linearDamping = b->GetLinearDamping();
      def.angularDamping = b->GetAngularDamping();
      def.allowSleep = b->IsSleepingAllowed();
      def.awake = b->IsAwake();
      def.fixedRotation = b->IsFixedRotation();
      def.bullet = b->IsBullet();
      def.enabled = b->IsEnabled();
      def.gravityScale = b->GetGravityScale();
      b2Body* copy = world.CreateBody(&def);
      std::vector<b2Fixture*> fixtures;
      for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) fixtures.push_back(f);
      for (auto f = fixtures.rbegin(); f != fixtures.rend(); ++f) {
        b2FixtureDef fd;
        fd.shape = (*f)->GetShape();
        fd.density = (*f)->GetDensity();
        fd.friction = (*f)->GetFriction();
        fd.restitution = (*f)->GetRestitution();
        fd.restitutionThreshold = (*f)->GetRestitutionThreshold();
        fd.isSensor = (*f)->IsSensor();
        fd.filter = (*f)->GetFilterData();
        fixtureOf[*f] = copy->CreateFixture(&fd);
      }
      if (b->GetType() == b2_dynamicBody) {
        b2MassData md;
        b->GetMassData(&md);
        copy->SetMassData(&md);
      }
      bodyOf[b] = copy;
      bodies.push_back(copy);
    }
    auto colliders = game.world.FindObjectsOfType<engine::physics2d::Collider2D>();
    auto& adapter = engine::physics2d::BodyWorld2D::Of(game.world);
    for (auto* a : colliders)
      for (auto* b : colliders)
        if (a < b && a->_body && b->_body && a->_body != b->_body &&
            adapter.GetIgnoreCollision(*a, *b))
          for (b2Fixture* fa : a->_fixtures)
            for (b2Fixture* fb : b->_fixtures) {
              b2Fixture *x = fixtureOf[fa], *y = fixtureOf[fb];
              filter.ignored.insert(x < y ? std::pair{x, y} : std::pair{y, x});
            }
    if (!filter.ignored.empty()) world.SetContactFilter(&filter);
  }
};

// What the game did to its bodies besides stepping them (an item picked up leaves the world,
// a dropped one comes back where it was thrown, a puppet knocked out stops), step by step, as the world's step benchmark
// plays it: the bare copy does the same at the same steps, so it steps as many bodies.
struct BodyChange {
  long step;
  size_t body;  // in the order of BodiesInOrder
  bool present;
  b2BodyType type;
  b2Vec2 position, velocity;
  float angle, spin;
};

b2BodyType B2Type(engine::physics2d::BodyType2D type) {
  using engine::physics2d::BodyType2D;
  return type == BodyType2D::Static      ? b2_staticBody
         : type == BodyType2D::Kinematic ? b2_kinematicBody
                                         : b2_dynamicBody;
}

const std::vector<BodyChange>& RecordedBodyChanges() {
  static const std::vector<BodyChange> changes = [] {
    GameScaleWorld w;
    std::vector<engine::physics2d::Rigidbody2D*> order = BodiesInOrder(w);
    std::vector<std::pair<bool, b2BodyType>> was;
    for (auto* rb : order) was.emplace_back(true, rb ? B2Type(rb->BodyType()) : b2_staticBody);
    std::vector<BodyChange> out;
    std::mt19937 random(7);
    auto& bodies = engine::physics2d::BodyWorld2D::Of(w.world);
    const double fixed = engine::Time::fixedDeltaTime();
    double pending = 0;
    long step = 0;
    for (int frame = 0; frame < kStepFrames; ++frame) {
      if (frame % kFramesPerShot == 0) {
        Shot shot = NextShot(random);
        w.puppetBodies[static_cast<size_t>(shot.puppet)]->AddForce(
            {shot.impulse.x, shot.impulse.y});
      }
      pending += kFrame;
      while (pending >= fixed) {
        bodies.Step(static_cast<float>(fixed));
        pending -= fixed;
        ++step;
        for (size_t i = 0; i < order.size(); ++i) {
          if (!order[i]) continue;
          b2Body* b = order[i]->_body;
          // A body whose colliders are all off (an item picked up) takes no part.
          std::pair<bool, b2BodyType> now{b && b->GetFixtureList(), B2Type(order[i]->BodyType())};
          if (now == was[i]) continue;
          was[i] = now;
          BodyChange c{step, i, now.first, now.second, {}, {}, 0, 0};
          if (b) {
            c.position = b->GetPosition();
            c.angle = b->GetAngle();
            c.velocity = b->GetLinearVelocity();
            c.spin = b->GetAngularVelocity();
          }
          out.push_back(c);
        }
      }
    }
    return out;
  }();
  return changes;
}

// The baseline: the same bodies in a bare Box2D world, kicked by the same shots at the same
// times, stepped at the same fixed step with the same iterations; the bodies the game took
// out or put back are taken out or put back at the same steps.
void BM_BareBox2DStepOfTheSameBodies(benchmark::State& state) {
  const std::vector<BodyChange>& changes = RecordedBodyChanges();
  GameScaleWorld game;  // built as for the world's benchmarks, then copied; never stepped here
  BareCopy bare(game);
  std::vector<b2Body*> puppets;
  {
    std::vector<engine::physics2d::Rigidbody2D*> order = BodiesInOrder(game);
    for (auto* body : game.puppetBodies)
      puppets.push_back(bare.bodies[static_cast<size_t>(
          std::find(order.begin(), order.end(), body) - order.begin())]);
  }
  const double fixed = engine::Time::fixedDeltaTime();
  std::mt19937 random(7);
  double pending = 0;
  int frame = 0;
  long step = 0;
  size_t next = 0;
  Load load;
  for (auto _ : state) {
    if (frame++ % kFramesPerShot == 0) {
      Shot shot = NextShot(random);
      puppets[static_cast<size_t>(shot.puppet)]->ApplyLinearImpulseToCenter(shot.impulse, true);
    }
    pending += kFrame;
    while (pending >= fixed) {
      bare.world.Step(static_cast<float>(fixed),
                      engine::physics2d::BodyWorld2D::kVelocityIterations,
                      engine::physics2d::BodyWorld2D::kPositionIterations);
      pending -= fixed;
      ++step;
      for (; next < changes.size() && changes[next].step == step; ++next) {
        const BodyChange& c = changes[next];
        b2Body* b = bare.bodies[c.body];
        b->SetEnabled(c.present);
        if (!c.present) continue;
        b->SetType(c.type);
        b->SetTransform(c.position, c.angle);
        b->SetLinearVelocity(c.velocity);
        b->SetAngularVelocity(c.spin);
        b->SetAwake(true);
      }
    }
    if (frame % 30 == 0) load.Sample(bare.world);
  }
  state.counters["bodies"] = game.dynamicBodies;
  state.counters["changes"] = static_cast<double>(next);
  state.counters["ignoredPairs"] = static_cast<double>(bare.filter.ignored.size());
  load.Report(state);
}
BENCHMARK(BM_BareBox2DStepOfTheSameBodies)->Iterations(kStepFrames);

}  // namespace
