/*
 * Builds the networked props and items, the particle effects, the spike strip, the warp zone and
 * the pop label in code, and registers them by name as templates. Two tables drive most of it:
 * kKinds describes props and items, which BuildKind assembles, and kParticles describes effects,
 * which BuildParticle assembles. Register hands one builder per usable table row, plus the three
 * special ones, to the template registry. The Build methods can also be called directly with an
 * id.
 */
#include "games/martial/objects/MAR_ObjectTemplates.h"

#include <string_view>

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
  // The view is added before the item or prop behaviour, as MAR_Item registers its messages only
  // when it finds one.
  go->AddComponent<platform::NetworkView>();
  auto* body = go->AddComponent<Rigidbody2D>();
  body->SetMass(mass);
  body->SetDrag(0.2f);
  body->SetAngularDrag(0.5f);
  // The stage kind is set here; BuildKind later finds this same component again to set an item's
  // param.
  go->AddComponent<SO>()->objectId = objectId;
  go->AddComponent<platform::Body2DSync>();
  go->AddComponent<MAR_Rigidbody2DSync>();
  return body;
}

GameObject* BuildTagged(GameObject* parent, const char* name, const char* tag) {
  auto* go = GameObject::Create(name, parent);
  // Contact code tells objects apart by this tag: MAR_Explosion, for one, pushes only "Prop" and
  // "Item" objects, and only if the tagged object itself carries the behaviour.
  go->Tag = tag;
  return go;
}

// The lower and upper bound of a value that varies from particle to particle.
struct Range {
  float min, max;
};

// One row of the particle table. The initialisers are positional, so a field added or moved here
// must be added or moved in every row, and in the spark look inside FinishBomb.
struct ParticleLook {
  const char* name;
  int count;
  Range speed, size, life;
  Color start, end;
  float gravity;
  // Also decides whether BuildParticle adds a MAR_Particle, which only effects that do not loop
  // receive.
  bool loop;
};

// Index = particle id; the colour of a team or a glow replaces the start colour where given.
// clang-format off
const ParticleLook kParticles[] = {
    {"", 0, {0, 0}, {0, 0}, {0, 0}, {}, {}, 0, false},
    {"MAR_ParticleClick", 10, {2, 4}, {.1f, .2f}, {.2f, .4f}, {1, 1, 1, 1}, {1, 1, 1, 0}, 0, false},
    {"MAR_ParticleTwinkle", 6, {.5f, 1.5f}, {.1f, .25f}, {.6f, 1}, {1, .95f, .5f, 1}, {1, 1, 1, 0},
     0, true},
    {"MAR_ParticleSmoke", 8, {.5f, 1.5f}, {.3f, .6f}, {.4f, .7f}, {.85f, .85f, .85f, .8f},
     {1, 1, 1, 0}, 1, false},
    {"MAR_ParticleHit", 14, {3, 7}, {.15f, .35f}, {.2f, .45f}, {1, 1, .6f, 1}, {1, 1, 1, 0}, -2,
     false},
    {"MAR_ParticleGet", 16, {2, 5}, {.12f, .28f}, {.3f, .6f}, {1, 1, 1, 1}, {1, 1, 1, 0}, 0, false},
    {"MAR_ParticleWarp", 20, {1, 3}, {.15f, .3f}, {.4f, .8f}, {1, 1, 1, 1}, {1, 1, 1, 0}, 2, false},
    {"MAR_ParticleDamage", 12, {2, 6}, {.15f, .3f}, {.25f, .5f}, {1, .3f, .2f, 1}, {1, .8f, .2f, 0},
     -4, false},
    {"MAR_ParticleAdd", 12, {1.5f, 3}, {.15f, .3f}, {.4f, .7f}, {.4f, .85f, 1, 1}, {1, 1, 1, 0}, 2,
     false},
    {"MAR_ParticleExplosion", 40, {4, 10}, {.4f, .9f}, {.3f, .8f}, {1, .6f, .1f, 1},
     {.4f, .1f, .05f, 0}, -1, false},
    {"MAR_ParticleVS", 24, {3, 6}, {.2f, .4f}, {.4f, .8f}, {1, .9f, .3f, 1}, {1, .3f, .1f, 0}, 0,
     false},
};
// clang-format on
constexpr int kParticleCount = sizeof(kParticles) / sizeof(kParticles[0]);

WorldParticleSystem* AddParticles(GameObject* go, const ParticleLook& look) {
  auto* ps = go->AddComponent<WorldParticleSystem>();
  ps->count = look.count;
  ps->startSpeedMin = look.speed.min;
  ps->startSpeedMax = look.speed.max;
  ps->startSizeMin = look.size.min;
  ps->startSizeMax = look.size.max;
  ps->startLifetimeMin = look.life.min;
  ps->startLifetimeMax = look.life.max;
  ps->startColor = look.start;
  ps->endColor = look.end;
  // Looks hold only the vertical part, so effects are never pulled sideways. A positive value such
  // as the smoke's 1 pulls upwards, and the hit's -2 downwards.
  ps->gravity = {0, look.gravity};
  ps->loop = look.loop;
  return ps;
}

// What sets a bomb apart from a plain prop: its fuse's sparks and the ring of its blast.
void FinishBomb(GameObject* go) {
  // The bomb keeps pointers to the spark system and the ring, both on child objects, so those
  // children have to live as long as the bomb does.
  auto* bomb = go->AddComponent<MAR_PropBomb>();
  auto* fuse = GameObject::Create("Ignition", go);
  fuse->transform().SetLocalPosition({0.3f, 0.45f, 0});
  const ParticleLook spark{
      "", 4, {.5f, 1.5f}, {.08f, .15f}, {.2f, .4f}, {1, .8f, .2f, 1}, {1, .2f, 0, 0}, 0, true};
  bomb->particleIgnition = AddParticles(fuse, spark);
  bomb->particleIgnition->duration = 0.1f;
  // The sparks are held back twice: the system does not start by itself, and its object is
  // inactive until something switches it on.
  bomb->particleIgnition->playOnAwake = false;
  fuse->SetActive(false);
  auto* danger = GameObject::Create("Circle", go);
  float d = MAR_ObjectTemplates::BlastRadius * 2;  // the ring (one unit across) spans the blast
  danger->transform().SetLocalScale({d, d, 1});
  // The ring's outer edge lies at 0.49 of its unit, so at this scale it is drawn at 0.98 of
  // BlastRadius. BuildParticle gives the explosion's trigger the same radius, which keeps the
  // warning and the blast in step.
  bomb->circle = AddSprite(danger, MAR_ObjectArt::Ring(), Color{1, 0.2f, 0.1f, 0.45f}, kMarkOrder);
  bomb->circle->SetEnabled(false);
}

// The spike ball is drawn by its children and hurts through an inner trigger.
void FinishSpikeBall(GameObject* go) {
  const float r = MAR_ObjectTemplates::SpikeBallRadius;
  auto* look = GameObject::Create("Spikes", go);
  // The star's points reach 0.48 of a unit, so a scale of 2.4 r puts their tips at about 1.15 r, a
  // little outside the solid circle of radius r.
  look->transform().SetLocalScale({r * 2.4f, r * 2.4f, 1});
  AddSprite(look, MAR_ObjectArt::Star(), Color{0.35f, 0.35f, 0.4f, 1}, kObjectOrder);
  auto* core = GameObject::Create("Core", go);
  core->transform().SetLocalScale({r * 1.6f, r * 1.6f, 1});
  // Drawn one order above the star so that it covers the star's middle.
  AddSprite(core, MAR_PuppetTemplate::Disc(), Color{0.55f, 0.55f, 0.6f, 1}, kObjectOrder + 1);
  auto* trigger = GameObject::Create("Trigger", go);
  // The trigger sits on a child of its own, which keeps it apart from the solid collider on the
  // ball itself.
  auto* inner = trigger->AddComponent<engine::physics2d::CircleCollider2D>();
  inner->radius = MAR_ObjectTemplates::SpikeBallTriggerRadius;
  inner->isTrigger = true;
  // Finds the solid circle that AddOutline put on the ball. This relies on BuildKind adding the
  // outline before it calls finish.
  go->AddComponent<MAR_PropSpikeBall>()->physicCollider2D =
      go->GetComponent<engine::physics2d::CircleCollider2D>();
}

void FinishProp(GameObject* go) { go->AddComponent<MAR_Prop>(); }

enum class Outline { Box, Capsule, Circle };

// One networked kind of the world: its body, its outline and material, its picture, and what
// sets it apart (`finish`). A kind with no `finish` is an item: it glows and counts once.
struct Kind {
  int objectId;
  const char* name;
  const char* tag;
  float mass;
  Outline outline;
  // Width and height for a box or capsule; for a circle y is ignored and left at 0 in the table.
  engine::Vec2 size;  // a circle's radius in x
  float friction, bounciness;
  SpritePtr (*art)();  // none: the kind draws itself
  Color tint;
  // Also marks the difference between props and items: BuildKind treats a row with a null finish
  // as an item, so a new prop needs a function here even if it has little to add.
  void (*finish)(GameObject*);
  // Read only for items, as are the scale and its default of 1; rows with a finish function can
  // leave both out.
  Color glow{};
  float scale = 1;
};

constexpr float kFriction = 0.4f;  // the colliders' own

// BuildKind calls art without checking the pointer, so a kind with no picture needs a function
// that returns a null sprite, not a null pointer.
SpritePtr NoArt() { return nullptr; }

using T = MAR_ObjectTemplates;
// clang-format off
const Kind kKinds[] = {
    {SO::PropBox, T::PropBox, "Prop", T::BoxMass, Outline::Box, {1, 1}, 0.6f, 0,
     &MAR_ObjectArt::Crate, MAR_Prop::NeutralColor, &FinishProp},
    {SO::PropBarrel, T::PropBarrel, "Prop", T::BarrelMass, Outline::Capsule, {0.9f, 1}, 0.3f, 0.2f,
     &MAR_ObjectArt::Barrel, MAR_Prop::NeutralColor, &FinishProp},
    {SO::PropBomb, T::PropBomb, "Prop", T::BombMass, Outline::Circle, {T::BombRadius, 0}, kFriction,
     0.3f, &MAR_PuppetTemplate::Disc, MAR_Prop::NeutralColor, &FinishBomb},
    {SO::PropSpikeBall, T::PropSpikeBall, "Prop", T::SpikeBallMass, Outline::Circle,
     {T::SpikeBallRadius, 0}, kFriction, 0, &NoArt, {}, &FinishSpikeBall},
    {SO::ItemStar, T::ItemStar, "Item", T::ItemMass, Outline::Circle, {T::ItemRadius, 0}, kFriction,
     0.4f, &MAR_ObjectArt::Star, {1, 0.85f, 0.15f, 1}, nullptr, {1, 0.95f, 0.4f, 0.35f}},
    {SO::ItemStarL, T::ItemStarL, "Item", T::ItemMass, Outline::Circle, {T::ItemRadius, 0},
     kFriction, 0.4f, &MAR_ObjectArt::Star, {1, 0.85f, 0.15f, 1}, nullptr, {1, 0.95f, 0.4f, 0.35f},
     2},
    {SO::ItemClock, T::ItemClock, "Item", T::ItemMass, Outline::Circle, {T::ItemRadius, 0},
     kFriction, 0.4f, &MAR_ObjectArt::Clock, {0.95f, 0.97f, 1, 1}, nullptr, {0.4f, 0.8f, 1, 0.35f}},
};
// clang-format on

const Kind* KindOf(int objectId) {
  // A plain search through a table of seven rows. An unknown id gives null, which the callers must
  // handle; otherwise the pointer refers to the static table and stays valid.
  for (const Kind& k : kKinds)
    if (k.objectId == objectId) return &k;
  return nullptr;
}

// Comparing through string_view compares the text; comparing the two char pointers could fail for
// equal strings.
bool IsProp(const Kind& kind) { return std::string_view(kind.tag) == "Prop"; }

engine::physics2d::Collider2D* AddOutline(GameObject* go, const Kind& kind) {
  engine::physics2d::Collider2D* c = nullptr;
  // Every outline needs a case here, because the collider is used after the switch without a null
  // check.
  switch (kind.outline) {
    case Outline::Box: {
      auto* box = go->AddComponent<engine::physics2d::BoxCollider2D>();
      box->size = kind.size;
      c = box;
      break;
    }
    case Outline::Capsule: {
      auto* capsule = go->AddComponent<engine::physics2d::CapsuleCollider2D>();
      capsule->size = kind.size;
      c = capsule;
      break;
    }
    case Outline::Circle: {
      auto* circle = go->AddComponent<engine::physics2d::CircleCollider2D>();
      // Only x counts for a circle, so an item's {ItemRadius, 0} gives a radius of ItemRadius.
      circle->radius = kind.size.x;
      c = circle;
      break;
    }
  }
  c->friction = kind.friction;
  c->bounciness = kind.bounciness;
  return c;
}

// The order matters: the body and outline come first because finish functions look them up, as the
// spike ball does with its circle. Kinds with a finish function return early, and the rest go on
// to become items.
GameObject* BuildKind(GameObject* parent, const Kind& kind) {
  auto* go = BuildTagged(parent, kind.name, kind.tag);
  AddNetworkedBody(go, kind.objectId, kind.mass);
  AddOutline(go, kind);
  // A null sprite, as from NoArt, adds no renderer to the object itself; the spike ball's children
  // do the drawing.
  if (SpritePtr art = kind.art()) AddSprite(go, std::move(art), kind.tint, kObjectOrder);
  if (kind.finish) {
    kind.finish(go);
    return go;
  }
  auto* glowObject = GameObject::Create("Glow", go);
  glowObject->transform().SetLocalScale({1.3f, 1.3f, 1});
  auto* item = go->AddComponent<MAR_Item>();
  // The glow is drawn one order below the item, so it shows only as a rim around it. MAR_Item also
  // takes the colour of its pickup effect from this renderer.
  item->glow = AddSprite(glowObject, MAR_PuppetTemplate::Disc(), kind.glow, kGlowOrder);
  // The scale applies to the whole object, children included: the large star's 2 and the glow's
  // own 1.3 make the glow 2.6 times its plain size.
  if (kind.scale != 1) go->transform().SetLocalScale({kind.scale, kind.scale, kind.scale});
  go->GetComponent<SO>()->param = 1;
  return go;
}
}  // namespace

// The position in the list is the particle id. The empty name of row 0 is kept, since dropping it
// would shift every id by one.
std::vector<std::string> MAR_ObjectTemplates::ParticlePrefabList() {
  std::vector<std::string> list;
  for (const auto& p : kParticles) list.emplace_back(p.name);
  return list;
}

// Gives null both for an unknown id and for the id of an item, so callers have to check the
// result.
GameObject* MAR_ObjectTemplates::BuildProp(GameObject* parent, int objectId) {
  const Kind* kind = KindOf(objectId);
  return kind && IsProp(*kind) ? BuildKind(parent, *kind) : nullptr;
}

// Unlike BuildProp this does not give null: the id of a prop, say SO::PropBox, is found but turned
// down, and a star is built instead. The fallback dereferences its lookup directly, so the
// ItemStar row must stay in the table.
GameObject* MAR_ObjectTemplates::BuildItem(GameObject* parent, int objectId) {
  const Kind* kind = KindOf(objectId);
  // Any other id makes a star.
  return BuildKind(parent, kind && !IsProp(*kind) ? *kind : *KindOf(SO::ItemStar));
}

GameObject* MAR_ObjectTemplates::BuildParticle(GameObject* parent, int particleId) {
  // Row 0 is a placeholder and builds nothing. With eleven rows the usable ids are 1 to 10, so the
  // table must keep the order of the ParticleId values.
  if (particleId <= PID::None || particleId >= kParticleCount) return nullptr;
  const ParticleLook& look = kParticles[particleId];
  auto* go = GameObject::Create(look.name, parent);
  AddParticles(go, look);
  // Only this effect touches the world; the others are purely visual here and get no body or
  // collider.
  if (particleId == PID::Explosion) {
    // The blast: a body that moves nothing, so that even resting bodies hear its trigger.
    go->AddComponent<Rigidbody2D>()->SetBodyType(engine::physics2d::BodyType2D::Kinematic);
    auto* blast = go->AddComponent<engine::physics2d::CircleCollider2D>();
    blast->radius = BlastRadius;
    blast->isTrigger = true;
    go->AddComponent<MAR_Explosion>();
  }
  // In the present table only the twinkle loops, so it alone goes without this component.
  if (!look.loop) go->AddComponent<MAR_Particle>();
  return go;
}

GameObject* MAR_ObjectTemplates::BuildSpike(GameObject* parent) {
  auto* go = BuildTagged(parent, Spike, "Environment");
  auto* sprite = AddSprite(go, MAR_ObjectArt::Spikes(), Color{0.8f, 0.82f, 0.88f, 1}, kObjectOrder);
  // Sliced drawing lets the strip be given a size of its own without scaling the object.
  sprite->drawMode = SpriteRenderer::DrawMode::Sliced;
  // The trigger covers the strip; the spike adds its solid part when it is placed.
  go->AddComponent<engine::physics2d::BoxCollider2D>()->isTrigger = true;
  // MAR_Spike takes the place of the plain MAR_StageObject other kinds get, so the kind is set on
  // it directly.
  go->AddComponent<MAR_Spike>()->objectId = SO::Spike;
  return go;
}

// Builds two children, the mask and the pattern, and hands both to the zone. No size is set here,
// so the zone has to be sized after it is built.
GameObject* MAR_ObjectTemplates::BuildWarpZone(GameObject* parent) {
  auto* go = GameObject::Create(WarpZone, parent);
  auto* zone = go->AddComponent<MAR_WarpZone>();
  zone->objectId = SO::WarpZone;
  // The mask is a unit square scaled to the zone; it tints the zone and clips the stripes.
  auto* mask = GameObject::Create("Mask", go);
  // Drawn in the piece order, behind the objects, with the stripes one order higher so that they
  // lie over the tint.
  AddSprite(mask, MAR_PuppetTemplate::Square(), Color{0.55f, 0.35f, 0.95f, 0.2f}, kPieceOrder);
  auto* clip = mask->AddComponent<engine::render::SpriteMask>();
  clip->sprite = MAR_PuppetTemplate::Square();
  zone->mask = mask;
  auto* pattern = GameObject::Create("Pattern", go);
  zone->pattern =
      AddSprite(pattern, MAR_ObjectArt::Stripes(), Color{0.75f, 0.6f, 1, 0.5f}, kPieceOrder + 1);
  zone->pattern->drawMode = SpriteRenderer::DrawMode::Tiled;
  zone->pattern->maskInteraction = SpriteRenderer::MaskInteraction::VisibleInsideMask;
  // Naming the mask ties the stripes to this zone's own square, so they show only inside it.
  zone->pattern->mask = clip;
  return go;
}

GameObject* MAR_ObjectTemplates::BuildPopLabel(GameObject* parent) {
  auto* go = GameObject::Create(PopLabel, parent);
  auto* pop = go->AddComponent<MAR_PopLabel>();
  pop->label = MAR_WorldLabel::Create(go, "", 0.8f, 3, Color::White(), MAR_PopLabel::OutlineColor);
  // Switched off last, once the label exists, so a built pop label stays hidden until something
  // activates it.
  go->SetActive(false);
  return go;
}

// The static flag makes repeated calls harmless: only the first one registers anything.
void MAR_ObjectTemplates::Register() {
  static bool done = false;
  if (done) return;
  done = true;
  // The builders keep a reference to their table row. That holds because kKinds is static and
  // outlives them; a row copied into a local would not.
  for (const Kind& kind : kKinds)
    TemplateRegistry::Register(kind.name,
                               [&kind](GameObject* parent) { return BuildKind(parent, kind); });
  // Starts at 1 to pass over the unnamed row 0. The id is captured by value, since the loop
  // variable is gone by the time a builder runs.
  for (int id = 1; id < kParticleCount; ++id)
    TemplateRegistry::Register(kParticles[id].name,
                               [id](GameObject* parent) { return BuildParticle(parent, id); });
  TemplateRegistry::Register(PopLabel, &BuildPopLabel);
  TemplateRegistry::Register(Spike, &BuildSpike);
  TemplateRegistry::Register(WarpZone, &BuildWarpZone);
}

}  // namespace martial
