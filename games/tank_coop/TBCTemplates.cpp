/*
 * Draws the tank game's objects from coloured boxes and registers a builder for each under a
 * template name. The networked ones start from a common root with a NetworkView and then get the
 * collider, body, sync and game component they need; tiles are plain objects. Registration has to
 * come before a field is built or a tank is spawned by name. The part names given in BuildTank are
 * also the paths by which the team colour is applied later.
 */
#include "games/tank_coop/TBCTemplates.h"

#include "engine/GameObject.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/scene3d/MeshBuilder.h"
#include "engine/scene3d/MeshRenderer.h"
#include "frame/scenes/Template.h"
#include "games/tank_coop/Constants.h"
#include "games/tank_coop/field/TBCItemBase.h"
#include "games/tank_coop/tank/TBCPlayerTank.h"
#include "games/tank_coop/tank/TBCPlayerTurret.h"
#include "games/tank_coop/tank/TBCProjectile.h"
#include "platform/realtime/NetworkView.h"
#include "platform/realtime/TransformSync.h"

namespace tank_coop {
namespace {

using engine::Color;
using engine::GameObject;
using engine::scene3d::Material;
using engine::scene3d::MeshBuilder;
using engine::scene3d::MeshRenderer;

// Team 1 cyan, team 2 white (the score's colours), then two more for the spare teams.
const Color kTeamColours[] = {Color(0.2f, 0.8f, 0.9f, 1), Color(0.92f, 0.92f, 0.95f, 1),
                              Color(0.95f, 0.6f, 0.2f, 1), Color(0.6f, 0.9f, 0.3f, 1)};
const Color kFloor(0.55f, 0.5f, 0.42f, 1);
const Color kWall(0.3f, 0.32f, 0.36f, 1);
const Color kBarrel(0.2f, 0.2f, 0.22f, 1);
const Color kShot(1.0f, 0.85f, 0.2f, 1);
const Color kSupply(0.3f, 0.85f, 0.35f, 1);

constexpr int32_t kModelLayer = static_cast<int32_t>(Constants::LayerId::Model);

GameObject* Networked(const char* name, GameObject* parent) {
  auto* root = GameObject::Create(name, parent);
  root->Layer = kModelLayer;
  root->AddComponent<platform::NetworkView>();
  return root;
}

// The box is raised by height / 2 - 0.1, so floor and wall both have their underside at -0.1: the
// floor of 0.2 ends at 0.1 and the wall of 1.6 at 1.5.
GameObject* Tile(const char* name, GameObject* parent, Color colour, float height) {
  auto* tile = GameObject::Create(name, parent);
  tile->Layer = kModelLayer;
  const float side = Constants::GridSize;
  MeshRenderer::CreatePart(tile, "Block", MeshBuilder::Box({side, height, side}),
                           Material::Lit(colour), {0, height / 2 - 0.1f, 0})
      ->gameObject()
      ->Layer = kModelLayer;
  // The limit separates the two kinds of tile: walls at 1.6 get a collider, floors at 0.2 do not.
  if (height > 0.5f)
    tile->AddComponent<engine::physics3d::BoxCollider>()->size = {side, height, side};
  return tile;
}

GameObject* BuildTank(GameObject* parent) {
  auto* tank = Networked(TBCPlayerTank::kTemplate, parent);
  MeshRenderer::CreatePart(tank, "Body", MeshBuilder::Box({1.1f, 0.4f, 1.3f}),
                           Material::Lit(kTeamColours[0]), {0, 0.2f, 0});
  // Dome, barrel and mount hang under this part, so turning it swings all three while the body
  // keeps its heading.
  auto* turret = GameObject::Create("TurretPart", tank);
  turret->transform().SetLocalPosition({0, 0.55f, 0});
  MeshRenderer::CreatePart(turret, "Dome", MeshBuilder::Box({0.6f, 0.3f, 0.6f}),
                           Material::Lit(kTeamColours[0]));
  MeshRenderer::CreatePart(turret, "Barrel", MeshBuilder::Box({0.12f, 0.12f, 0.8f}),
                           Material::Lit(kBarrel), {0, 0, 0.55f});
  // The barrel ends at 0.55 + 0.4 = 0.95, so the mount lies 0.15 in front of the muzzle, which
  // equals the radius of the projectile's collider.
  auto* mount = GameObject::Create("Mount", turret);
  mount->transform().SetLocalPosition({0, 0, 1.1f});
  auto* collider = tank->AddComponent<engine::physics3d::BoxCollider>();
  collider->size = {1.1f, 0.8f, 1.3f};
  collider->center = {0, 0.4f, 0};
  tank->AddComponent<platform::TransformSync>();
  tank->AddComponent<TBCPlayerTank>();
  // Has to follow the last part, since it reaches only the children that exist at the time of the
  // call.
  TBCPlayerTankLook::SetLayer(tank, kModelLayer);
  return tank;
}

GameObject* BuildTurret(GameObject* parent) {
  auto* turret = Networked(TBCPlayerTurret::kTemplate, parent);
  turret->AddComponent<platform::TransformSync>();
  turret->AddComponent<TBCPlayerTurret>();
  return turret;
}

GameObject* BuildProjectile(GameObject* parent) {
  auto* shot = Networked(TBCPlayerTank::kProjectileTemplate, parent);
  MeshRenderer::CreatePart(shot, "Shell", MeshBuilder::Box({0.2f, 0.2f, 0.4f}),
                           Material::Unlit(kShot))
      ->gameObject()
      ->Layer = kModelLayer;
  shot->AddComponent<engine::physics3d::SphereCollider>()->radius = 0.15f;
  auto* body = shot->AddComponent<engine::physics3d::Rigidbody>();
  body->useGravity = false;
  body->mass = 1;
  shot->AddComponent<platform::TransformSync>();
  shot->AddComponent<TBCProjectile>()->force = 10;
  return shot;
}

GameObject* BuildSupply(GameObject* parent) {
  auto* supply = Networked(TBCSupplyShots::kTemplate, parent);
  MeshRenderer::CreatePart(supply, "Crate", MeshBuilder::Box({0.7f, 0.5f, 0.7f}),
                           Material::Lit(kSupply), {0, 0.25f, 0})
      ->gameObject()
      ->Layer = kModelLayer;
  // A trigger reports contact without blocking the tank. It is wider than the crate, 1.2 against
  // 0.7, so it reaches 0.25 beyond each side.
  auto* trigger = supply->AddComponent<engine::physics3d::BoxCollider>();
  trigger->isTrigger = true;
  trigger->size = {1.2f, 1.0f, 1.2f};
  trigger->center = {0, 0.5f, 0};
  // A body of its own, held still: the physics pairs no kinematic body (the tank) with a bare
  // collider, so a supply without one would never meet the tank that drives onto it.
  auto* body = supply->AddComponent<engine::physics3d::Rigidbody>();
  body->useGravity = false;
  body->constraints = engine::physics3d::RigidbodyConstraints::FreezeAll;
  supply->AddComponent<TBCSupplyShots>()->NumberOfShots = 3;
  return supply;
}

}  // namespace

// The tank's name stands for the whole set: once it is registered, a further call returns at once.
void RegisterTankTemplates() {
  if (TemplateRegistry::Has(TBCPlayerTank::kTemplate)) return;
  // A builder is given only the parent, so these lambdas supply the name, colour and height that
  // Tile needs.
  TemplateRegistry::Register("TBCFloorTile",
                             [](GameObject* p) { return Tile("TBCFloorTile", p, kFloor, 0.2f); });
  TemplateRegistry::Register("TBCWallTile",
                             [](GameObject* p) { return Tile("TBCWallTile", p, kWall, 1.6f); });
  TemplateRegistry::Register(TBCPlayerTank::kTemplate, BuildTank);
  TemplateRegistry::Register(TBCPlayerTurret::kTemplate, BuildTurret);
  TemplateRegistry::Register(TBCPlayerTank::kProjectileTemplate, BuildProjectile);
  TemplateRegistry::Register(TBCSupplyShots::kTemplate, BuildSupply);
}

// Team ids count from 1, so team 2 takes index 1, white. An id outside 1 to 4 leaves the tank as
// it is, which straight after BuildTank means the first team's cyan. The barrel keeps its own
// colour.
void TBCPlayerTankLook::UseTeamColour(GameObject* tank, int32_t teamId) {
  if (teamId < 1 || teamId > 4) return;
  Color colour = kTeamColours[teamId - 1];
  for (const char* part : {"Body", "TurretPart/Dome"})
    if (GameObject* g = tank->Find(part))
      if (auto* renderer = g->GetComponent<MeshRenderer>())
        renderer->SetMaterial(Material::Lit(colour));
}

// A child does not take over its parent's layer, so this walks down the whole tree. Children added
// later need another call.
void TBCPlayerTankLook::SetLayer(GameObject* object, int32_t layer) {
  object->Layer = layer;
  for (GameObject* child : object->Children()) SetLayer(child, layer);
}

}  // namespace tank_coop
