// The martial world at the game's scale: four puppets firing a limb every 0.2 s, 30 props and
// items, 60 static pieces, one frame of the world (its fixed steps, contacts, the objects'
// updates) per iteration; beside it the bare Box2D step of as many bodies of the same kinds
// (the baseline), stepped at the same fixed rate.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>
#include <random>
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

// The same world's physics step alone (the adapter's step with its contact queue), at the
// frame's fixed steps, the limbs still firing.
void BM_MartialWorldPhysicsStepOnly(benchmark::State& state) {
  GameScaleWorld w;
  std::mt19937 random(7);
  auto& bodies = engine::physics2d::BodyWorld2D::Of(w.world);
  const double fixed = engine::Time::fixedDeltaTime();
  double pending = 0;
  int frame = 0;
  for (auto _ : state) {
    if (frame++ % kFramesPerShot == 0)
      w.gc->OnLimbArcPressed(static_cast<uint8_t>(random() % 4), static_cast<int>(random() % 90),
                             60 + static_cast<int>(random() % 41));
    pending += kFrame;
    while (pending >= fixed) {
      bodies.Step(static_cast<float>(fixed));
      pending -= fixed;
    }
  }
  state.counters["bodies"] = w.dynamicBodies;
}
BENCHMARK(BM_MartialWorldPhysicsStepOnly);

// The baseline: as many dynamic bodies (boxes and circles) over 60 static boxes in a bare
// Box2D world, stepped as the engine steps for one frame.
void BM_BareBox2DStepOfTheSameBodies(benchmark::State& state) {
  // The game's world, kept for its counts and its fixed step only; it is not stepped here.
  GameScaleWorld probe;
  const int dynamicBodies = probe.dynamicBodies;
  const double fixed = engine::Time::fixedDeltaTime();
  b2World world(b2Vec2(0, -9.8f));
  for (int i = 0; i < kStatics; ++i) {
    b2BodyDef def;
    const int row = i / 20;
    engine::Vec2 at = i < 20 ? Spot(i, 20, -6) : Spot(i % 20, 20, -1.0f + 3.5f * (row - 1));
    def.position.Set(at.x, at.y);
    b2PolygonShape box;
    box.SetAsBox(i < 20 ? 0.4f : 0.25f, 0.2f);
    world.CreateBody(&def)->CreateFixture(&box, 0);
  }
  for (int i = 0; i < dynamicBodies; ++i) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    engine::Vec2 at = Spot(i % 20, 20, 0.5f + 1.2f * static_cast<float>(i / 20));
    def.position.Set(at.x, at.y);
    b2Body* body = world.CreateBody(&def);
    if (i % 2) {
      b2CircleShape circle;
      circle.m_radius = 0.3f;
      body->CreateFixture(&circle, 1);
    } else {
      b2PolygonShape box;
      box.SetAsBox(0.3f, 0.3f);
      body->CreateFixture(&box, 1);
    }
  }
  std::vector<b2Body*> movers;
  for (b2Body* b = world.GetBodyList(); b; b = b->GetNext())
    if (b->GetType() == b2_dynamicBody && movers.size() < kPuppets) movers.push_back(b);
  std::mt19937 random(7);
  double pending = 0;
  int frame = 0;
  for (auto _ : state) {
    // As the puppets fire: one of four bodies kicked every 0.2 s.
    if (frame++ % kFramesPerShot == 0)
      movers[random() % movers.size()]->ApplyLinearImpulseToCenter(b2Vec2(3, 6), true);
    pending += kFrame;
    while (pending >= fixed) {
      world.Step(static_cast<float>(fixed), engine::physics2d::BodyWorld2D::kVelocityIterations,
                 engine::physics2d::BodyWorld2D::kPositionIterations);
      pending -= fixed;
    }
  }
  state.counters["bodies"] = dynamicBodies;
}
BENCHMARK(BM_BareBox2DStepOfTheSameBodies);

}  // namespace
