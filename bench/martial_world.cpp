// The martial world at the game's scale: four puppets firing a limb every 0.2 s, 30 props and
// items, 60 static pieces, one frame of the world (its fixed steps, contacts, the objects'
// updates) per iteration; the world's physics step alone; and beside it the bare Box2D step of
// a copy of the same bodies (the baseline), kicked alike and stepped at the same fixed rate.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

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
    // A floor, two walls and ledges: the static pieces.
    for (int i = 0; i < kStatics; ++i) {
      auto* piece = engine::GameObject::Create("Board", content);
      const int row = i / 20;
      engine::Vec2 at = i < 20 ? Spot(i, 20, -6) : Spot(i % 20, 20, -1.0f + 3.5f * (row - 1));
      piece->transform().SetPosition({at.x, at.y, 0});
      piece->transform().SetLocalScale({i < 20 ? 0.8f : 0.5f, 0.4f, 1});
      piece->AddComponent<engine::physics2d::BoxCollider2D>();
      piece->Tag = "Environment";
    }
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
    world.Frame();
    for (auto* body : world.FindObjectsOfType<engine::physics2d::Rigidbody2D>())
      dynamicBodies += body->gameObject()->ActiveInHierarchy() ? 1 : 0;
    for (auto* collider : world.FindObjectsOfType<engine::physics2d::Collider2D>())
      colliders += collider->gameObject()->ActiveInHierarchy() ? 1 : 0;
  }
};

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
BENCHMARK(BM_MartialWorldFrameAtGameScale);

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

int AwakeBodies(b2World& world) {
  int awake = 0;
  for (b2Body* b = world.GetBodyList(); b; b = b->GetNext())
    awake += b->GetType() == b2_dynamicBody && b->IsAwake() ? 1 : 0;
  return awake;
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
  }
  state.counters["bodies"] = w.dynamicBodies;
  state.counters["awake"] = AwakeBodies(bodies.Box2D());
}
BENCHMARK(BM_MartialWorldPhysicsStepOnly);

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
  std::unordered_map<const b2Body*, b2Body*> bodyOf;
  std::unordered_map<const b2Fixture*, b2Fixture*> fixtureOf;
  PairFilter filter;

  explicit BareCopy(GameScaleWorld& game) {
    b2World& from = engine::physics2d::BodyWorld2D::Of(game.world).Box2D();
    world.SetGravity(from.GetGravity());
    // Box2D lists the newest first: copying from the back keeps the order.
    std::vector<b2Body*> list;
    for (b2Body* b = from.GetBodyList(); b; b = b->GetNext()) list.push_back(b);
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

// The baseline: the same bodies in a bare Box2D world, kicked by the same shots at the same
// times, stepped at the same fixed step with the same iterations.
void BM_BareBox2DStepOfTheSameBodies(benchmark::State& state) {
  GameScaleWorld game;  // built as for the world's benchmarks, then copied; never stepped here
  BareCopy bare(game);
  std::vector<b2Body*> puppets;
  for (auto* body : game.puppetBodies) puppets.push_back(bare.bodyOf.at(body->_body));
  const double fixed = engine::Time::fixedDeltaTime();
  std::mt19937 random(7);
  double pending = 0;
  int frame = 0;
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
    }
  }
  state.counters["bodies"] = game.dynamicBodies;
  state.counters["awake"] = AwakeBodies(bare.world);
  state.counters["ignoredPairs"] = static_cast<double>(bare.filter.ignored.size());
}
BENCHMARK(BM_BareBox2DStepOfTheSameBodies);

}  // namespace
