#include "games/martial/objects/MAR_ObjectTemplates.h"

#include "engine/GameObject.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CapsuleCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldParticleSystem.h"
#include "engine/ui/Text.h"
#include "frame/scenes/Template.h"
#include "games/martial/objects/MAR_Explosion.h"
#include "games/martial/objects/MAR_Item.h"
#include "games/martial/objects/MAR_ObjectArt.h"
#include "games/martial/objects/MAR_Particle.h"
#include "games/martial/objects/MAR_PopLabel.h"
#include "games/martial/objects/MAR_Prop.h"
#include "games/martial/objects/MAR_PropBomb.h"
#include "games/martial/objects/MAR_PropSpikeBall.h"
#include "games/martial/objects/MAR_Spike.h"
#include "games/martial/objects/MAR_WarpZone.h"
#include "games/martial/world/MAR_GameController.h"
#include "games/martial/world/MAR_PuppetTemplate.h"
#include "games/martial/world/MAR_Rigidbody2DSync.h"
#include "games/martial/world/MAR_StageObject.h"
#include "games/martial/world/MAR_WorldLabel.h"
#include "platform/realtime/Body2DSync.h"
#include "platform/realtime/NetworkView.h"

namespace martial {
namespace {
using engine::Color;
using engine::GameObject;
using engine::physics2d::Rigidbody2D;
using engine::render::SpritePtr;
using engine::render::SpriteRenderer;
using engine::render::WorldParticleSystem;
using SO = MAR_StageObject;
using PID = MAR_GameController::ParticleId;

// Sorting orders of the world: pieces behind, objects in front, effects on top.
constexpr int kPieceOrder = -1;
constexpr int kGlowOrder = 0;
constexpr int kObjectOrder = 1;
constexpr int kMarkOrder = 5;

SpriteRenderer* AddSprite(GameObject* go, SpritePtr sprite, Color color, int order) {
  auto* r = go->AddComponent<SpriteRenderer>();
  r->sprite = std::move(sprite);
  r->color = color;
  r->sortingOrder = order;
  return r;
}

// The networked parts every prop and item shares: the view, a body of `mass` that starts frozen,
// its stage kind and the motion sync.
Rigidbody2D* AddNetworkedBody(GameObject* go, int objectId, float mass) {
  go->AddComponent<platform::NetworkView>();
  auto* body = go->AddComponent<Rigidbody2D>();
  body->SetMass(mass);
  body->SetDrag(0.2f);
  body->SetAngularDrag(0.5f);
  go->AddComponent<SO>()->objectId = objectId;
  go->AddComponent<platform::Body2DSync>();
  go->AddComponent<MAR_Rigidbody2DSync>();
  return body;
}

GameObject* BuildTagged(GameObject* parent, const char* name, const char* tag) {
  auto* go = GameObject::Create(name, parent);
  go->Tag = tag;
  return go;
}

struct ParticleLook {
  const char* name;
  int count;
  float speedMin, speedMax, sizeMin, sizeMax, lifeMin, lifeMax;
  Color start, end;
  float gravity;
  bool loop;
};

// Index = particle id; the colour of a team or a glow replaces the start colour where given.
const ParticleLook kParticles[] = {
    {"", 0, 0, 0, 0, 0, 0, 0, {}, {}, 0, false},
    {"MAR_ParticleClick", 10, 2, 4, 0.1f, 0.2f, 0.2f, 0.4f, {1, 1, 1, 1}, {1, 1, 1, 0}, 0, false},
    {"MAR_ParticleTwinkle",
     6,
     0.5f,
     1.5f,
     0.1f,
     0.25f,
     0.6f,
     1,
     {1, 0.95f, 0.5f, 1},
     {1, 1, 1, 0},
     0,
     true},
    {"MAR_ParticleSmoke",
     8,
     0.5f,
     1.5f,
     0.3f,
     0.6f,
     0.4f,
     0.7f,
     {0.85f, 0.85f, 0.85f, 0.8f},
     {1, 1, 1, 0},
     1,
     false},
    {"MAR_ParticleHit",
     14,
     3,
     7,
     0.15f,
     0.35f,
     0.2f,
     0.45f,
     {1, 1, 0.6f, 1},
     {1, 1, 1, 0},
     -2,
     false},
    {"MAR_ParticleGet", 16, 2, 5, 0.12f, 0.28f, 0.3f, 0.6f, {1, 1, 1, 1}, {1, 1, 1, 0}, 0, false},
    {"MAR_ParticleWarp", 20, 1, 3, 0.15f, 0.3f, 0.4f, 0.8f, {1, 1, 1, 1}, {1, 1, 1, 0}, 2, false},
    {"MAR_ParticleDamage",
     12,
     2,
     6,
     0.15f,
     0.3f,
     0.25f,
     0.5f,
     {1, 0.3f, 0.2f, 1},
     {1, 0.8f, 0.2f, 0},
     -4,
     false},
    {"MAR_ParticleAdd",
     12,
     1.5f,
     3,
     0.15f,
     0.3f,
     0.4f,
     0.7f,
     {0.4f, 0.85f, 1, 1},
     {1, 1, 1, 0},
     2,
     false},
    {"MAR_ParticleExplosion",
     40,
     4,
     10,
     0.4f,
     0.9f,
     0.3f,
     0.8f,
     {1, 0.6f, 0.1f, 1},
     {0.4f, 0.1f, 0.05f, 0},
     -1,
     false},
    {"MAR_ParticleVS",
     24,
     3,
     6,
     0.2f,
     0.4f,
     0.4f,
     0.8f,
     {1, 0.9f, 0.3f, 1},
     {1, 0.3f, 0.1f, 0},
     0,
     false},
};
constexpr int kParticleCount = sizeof(kParticles) / sizeof(kParticles[0]);

WorldParticleSystem* AddParticles(GameObject* go, const ParticleLook& look) {
  auto* ps = go->AddComponent<WorldParticleSystem>();
  ps->count = look.count;
  ps->startSpeedMin = look.speedMin;
  ps->startSpeedMax = look.speedMax;
  ps->startSizeMin = look.sizeMin;
  ps->startSizeMax = look.sizeMax;
  ps->startLifetimeMin = look.lifeMin;
  ps->startLifetimeMax = look.lifeMax;
  ps->startColor = look.start;
  ps->endColor = look.end;
  ps->gravity = {0, look.gravity};
  ps->loop = look.loop;
  return ps;
}
}  // namespace

std::vector<std::string> MAR_ObjectTemplates::ParticlePrefabList() {
  std::vector<std::string> list;
  for (const auto& p : kParticles) list.emplace_back(p.name);
  return list;
}

GameObject* MAR_ObjectTemplates::BuildProp(GameObject* parent, int objectId) {
  using engine::physics2d::CircleCollider2D;
  switch (objectId) {
    case SO::PropBox: {
      auto* go = BuildTagged(parent, PropBox, "Prop");
      AddNetworkedBody(go, objectId, BoxMass);
      auto* box = go->AddComponent<engine::physics2d::BoxCollider2D>();
      box->size = {1, 1};
      box->friction = 0.6f;
      AddSprite(go, MAR_ObjectArt::Crate(), MAR_Prop::NeutralColor, kObjectOrder);
      go->AddComponent<MAR_Prop>();
      return go;
    }
    case SO::PropBarrel: {
      auto* go = BuildTagged(parent, PropBarrel, "Prop");
      AddNetworkedBody(go, objectId, BarrelMass);
      auto* capsule = go->AddComponent<engine::physics2d::CapsuleCollider2D>();
      capsule->size = {0.9f, 1};
      capsule->friction = 0.3f;
      capsule->bounciness = 0.2f;
      AddSprite(go, MAR_ObjectArt::Barrel(), MAR_Prop::NeutralColor, kObjectOrder);
      go->AddComponent<MAR_Prop>();
      return go;
    }
    case SO::PropBomb: {
      auto* go = BuildTagged(parent, PropBomb, "Prop");
      AddNetworkedBody(go, objectId, BombMass);
      auto* circle = go->AddComponent<CircleCollider2D>();
      circle->radius = BombRadius;
      circle->bounciness = 0.3f;
      AddSprite(go, MAR_PuppetTemplate::Disc(), MAR_Prop::NeutralColor, kObjectOrder);
      auto* bomb = go->AddComponent<MAR_PropBomb>();
      auto* fuse = GameObject::Create("Ignition", go);
      fuse->transform().SetLocalPosition({0.3f, 0.45f, 0});
      ParticleLook spark{
          "", 4,   0.5f, 1.5f, 0.08f, 0.15f, 0.2f, 0.4f, {1, 0.8f, 0.2f, 1}, {1, 0.2f, 0, 0},
          0,  true};
      bomb->particleIgnition = AddParticles(fuse, spark);
      bomb->particleIgnition->duration = 0.1f;
      bomb->particleIgnition->playOnAwake = false;
      fuse->SetActive(false);
      auto* danger = GameObject::Create("Circle", go);
      float d = BlastRadius * 2;  // the ring (one unit across) spans the blast
      danger->transform().SetLocalScale({d, d, 1});
      bomb->circle =
          AddSprite(danger, MAR_ObjectArt::Ring(), Color{1, 0.2f, 0.1f, 0.45f}, kMarkOrder);
      bomb->circle->SetEnabled(false);
      return go;
    }
    case SO::PropSpikeBall: {
      auto* go = BuildTagged(parent, PropSpikeBall, "Prop");
      AddNetworkedBody(go, objectId, SpikeBallMass);
      auto* solid = go->AddComponent<CircleCollider2D>();
      solid->radius = SpikeBallRadius;
      go->transform().SetLocalScale({1, 1, 1});
      auto* look = GameObject::Create("Spikes", go);
      look->transform().SetLocalScale({SpikeBallRadius * 2.4f, SpikeBallRadius * 2.4f, 1});
      AddSprite(look, MAR_ObjectArt::Star(), Color{0.35f, 0.35f, 0.4f, 1}, kObjectOrder);
      auto* core = GameObject::Create("Core", go);
      core->transform().SetLocalScale({SpikeBallRadius * 1.6f, SpikeBallRadius * 1.6f, 1});
      AddSprite(core, MAR_PuppetTemplate::Disc(), Color{0.55f, 0.55f, 0.6f, 1}, kObjectOrder + 1);
      auto* trigger = GameObject::Create("Trigger", go);
      auto* inner = trigger->AddComponent<CircleCollider2D>();
      inner->radius = SpikeBallTriggerRadius;
      inner->isTrigger = true;
      auto* ball = go->AddComponent<MAR_PropSpikeBall>();
      ball->physicCollider2D = solid;
      return go;
    }
    default:
      return nullptr;
  }
}

GameObject* MAR_ObjectTemplates::BuildItem(GameObject* parent, int objectId) {
  const char* name = objectId == SO::ItemStarL   ? ItemStarL
                     : objectId == SO::ItemClock ? ItemClock
                                                 : ItemStar;
  auto* go = BuildTagged(parent, name, "Item");
  AddNetworkedBody(go, objectId, ItemMass);
  auto* circle = go->AddComponent<engine::physics2d::CircleCollider2D>();
  circle->radius = ItemRadius;
  circle->bounciness = 0.4f;
  bool clock = objectId == SO::ItemClock;
  Color tint = clock ? Color{0.95f, 0.97f, 1, 1} : Color{1, 0.85f, 0.15f, 1};
  Color glowColor = clock ? Color{0.4f, 0.8f, 1, 0.35f} : Color{1, 0.95f, 0.4f, 0.35f};
  AddSprite(go, clock ? MAR_ObjectArt::Clock() : MAR_ObjectArt::Star(), tint, kObjectOrder);
  auto* glowObject = GameObject::Create("Glow", go);
  glowObject->transform().SetLocalScale({1.3f, 1.3f, 1});
  auto* item = go->AddComponent<MAR_Item>();
  item->glow = AddSprite(glowObject, MAR_PuppetTemplate::Disc(), glowColor, kGlowOrder);
  if (objectId == SO::ItemStarL) go->transform().SetLocalScale({2, 2, 2});
  go->GetComponent<SO>()->param = 1;
  return go;
}

GameObject* MAR_ObjectTemplates::BuildParticle(GameObject* parent, int particleId) {
  if (particleId <= PID::None || particleId >= kParticleCount) return nullptr;
  const ParticleLook& look = kParticles[particleId];
  auto* go = GameObject::Create(look.name, parent);
  AddParticles(go, look);
  if (particleId == PID::Explosion) {
    // The blast: a body that moves nothing, so that even resting bodies hear its trigger.
    go->AddComponent<Rigidbody2D>()->SetBodyType(engine::physics2d::BodyType2D::Kinematic);
    auto* blast = go->AddComponent<engine::physics2d::CircleCollider2D>();
    blast->radius = BlastRadius;
    blast->isTrigger = true;
    go->AddComponent<MAR_Explosion>();
  }
  if (!look.loop) go->AddComponent<MAR_Particle>();
  return go;
}

GameObject* MAR_ObjectTemplates::BuildSpike(GameObject* parent) {
  auto* go = BuildTagged(parent, Spike, "Environment");
  auto* sprite = AddSprite(go, MAR_ObjectArt::Spikes(), Color{0.8f, 0.82f, 0.88f, 1}, kObjectOrder);
  sprite->drawMode = SpriteRenderer::DrawMode::Sliced;
  // The trigger covers the strip; the spike adds its solid part when it is placed.
  go->AddComponent<engine::physics2d::BoxCollider2D>()->isTrigger = true;
  go->AddComponent<MAR_Spike>()->objectId = SO::Spike;
  return go;
}

GameObject* MAR_ObjectTemplates::BuildWarpZone(GameObject* parent) {
  auto* go = GameObject::Create(WarpZone, parent);
  auto* zone = go->AddComponent<MAR_WarpZone>();
  zone->objectId = SO::WarpZone;
  // The mask is a unit square scaled to the zone; it tints the zone and clips the stripes.
  auto* mask = GameObject::Create("Mask", go);
  AddSprite(mask, MAR_PuppetTemplate::Square(), Color{0.55f, 0.35f, 0.95f, 0.2f}, kPieceOrder);
  auto* clip = mask->AddComponent<engine::render::SpriteMask>();
  clip->sprite = MAR_PuppetTemplate::Square();
  zone->mask = mask;
  auto* pattern = GameObject::Create("Pattern", go);
  zone->pattern =
      AddSprite(pattern, MAR_ObjectArt::Stripes(), Color{0.75f, 0.6f, 1, 0.5f}, kPieceOrder + 1);
  zone->pattern->drawMode = SpriteRenderer::DrawMode::Tiled;
  zone->pattern->maskInteraction = SpriteRenderer::MaskInteraction::VisibleInsideMask;
  zone->pattern->mask = clip;
  return go;
}

GameObject* MAR_ObjectTemplates::BuildPopLabel(GameObject* parent) {
  auto* go = GameObject::Create(PopLabel, parent);
  auto* pop = go->AddComponent<MAR_PopLabel>();
  pop->label = MAR_WorldLabel::Create(go, "", 0.8f, 3, Color::White(), MAR_PopLabel::OutlineColor);
  go->SetActive(false);
  return go;
}

void MAR_ObjectTemplates::Register() {
  static bool done = false;
  if (done) return;
  done = true;
  for (int id : {SO::PropBox, SO::PropBarrel, SO::PropBomb, SO::PropSpikeBall}) {
    const char* name = id == SO::PropBox      ? PropBox
                       : id == SO::PropBarrel ? PropBarrel
                       : id == SO::PropBomb   ? PropBomb
                                              : PropSpikeBall;
    TemplateRegistry::Register(name, [id](GameObject* parent) { return BuildProp(parent, id); });
  }
  for (int id : {SO::ItemStar, SO::ItemStarL, SO::ItemClock}) {
    const char* name = id == SO::ItemStar ? ItemStar : id == SO::ItemStarL ? ItemStarL : ItemClock;
    TemplateRegistry::Register(name, [id](GameObject* parent) { return BuildItem(parent, id); });
  }
  for (int id = 1; id < kParticleCount; ++id)
    TemplateRegistry::Register(kParticles[id].name,
                               [id](GameObject* parent) { return BuildParticle(parent, id); });
  TemplateRegistry::Register(PopLabel, &BuildPopLabel);
  TemplateRegistry::Register(Spike, &BuildSpike);
  TemplateRegistry::Register(WarpZone, &BuildWarpZone);
}

}  // namespace martial
