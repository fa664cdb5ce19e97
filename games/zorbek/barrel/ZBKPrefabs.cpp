/*
 * Builds the barrel game's 3D objects from simple meshes and registers a builder for each under
 * its template name. Register is the way in, and the builders run later, when a template is asked
 * for. The barrel's builder takes its hole places from HolePosition and HoleYaw, so holes, anchors
 * and caps share one layout. The bursts share one builder that reads its look from a table.
 */
#include "games/zorbek/barrel/ZBKPrefabs.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/scene3d/MeshBuilder.h"
#include "engine/scene3d/MeshRenderer.h"
#include "engine/scene3d/ParticleBurst.h"
#include "frame/scenes/Template.h"
#include "games/zorbek/barrel/ZBKBarrel.h"
#include "games/zorbek/barrel/ZBKPirate.h"
#include "games/zorbek/barrel/ZBKSword.h"

namespace zorbek {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;
using engine::scene3d::Material;
using engine::scene3d::MeshBuilder;
using engine::scene3d::MeshRenderer;

// Measured from the barrel's centre, so the barrel is 1.3 high and its top lies at y = 0.65.
constexpr float kHalfHeight = 0.65f;
constexpr float kRingY = 0.22f;
constexpr float kWallAtRing = 0.585f;
// The figure's feet stand 0.2 below the top, so it looks sunk into the opening.
constexpr float kAnchorY = 0.45f;

std::string Numbered(const char* prefix, int32_t n) { return prefix + std::to_string(n); }

// Everything that turns with the barrel hangs under barrel_root, while the ZBKBarrel component
// sits on the outer node. The profile is given as radius and height, and starts and ends at radius
// 0 so that the bottom and the top are closed.
GameObject* BuildBarrel(GameObject* parent) {
  auto* barrel = GameObject::Create(ZBKPrefabs::Barrel, parent);
  auto* root = GameObject::Create("barrel_root", barrel);
  MeshRenderer::CreatePart(root, "barrel_body",
                           MeshBuilder::Lathe({{0, -kHalfHeight},
                                               {0.5f, -kHalfHeight},
                                               {0.57f, -0.33f},
                                               {0.6f, 0},
                                               {0.57f, 0.33f},
                                               {0.5f, kHalfHeight},
                                               {0, kHalfHeight}},
                                              24),
                           Material::Lit(ZBKPrefabs::Wood));
  // The dark opening the figure stands in.
  MeshRenderer::CreatePart(root, "barrel_opening", MeshBuilder::Cylinder(0.3f, 0.01f, 20),
                           Material::Unlit(Color(0.08f, 0.05f, 0.03f, 1)),
                           {0, kHalfHeight + 0.006f, 0});
  auto* model = GameObject::Create("barrel_model", root);
  // One upright cylinder of the barrel's widest radius stands in for the curved wall.
  auto* body = model->AddComponent<engine::physics3d::CylinderCollider>();
  body->radius = 0.6f;
  body->height = 2 * kHalfHeight;
  // Both materials are made once and shared by all the holes, so changing one in place would
  // change every mouth or cap.
  auto mouth = Material::Unlit(Color(0.05f, 0.03f, 0.02f, 1));
  auto cap = Material::Lit(ZBKPrefabs::CapWood);
  // Model hole numbers start at 1, which HolePosition and HoleYaw count on.
  for (int32_t m = 1; m <= ZBKPrefabs::ModelHoles; ++m) {
    const Vec3 at = ZBKPrefabs::HolePosition(m);
    const float yaw = ZBKPrefabs::HoleYaw(m);
    // The node is turned so that its local -z points out of the barrel. Its children can then use
    // plain negative z values for distances outside the wall.
    auto* col = GameObject::Create(Numbered("col_", m), root);
    col->transform().SetLocalPosition(at);
    col->transform().SetLocalEulerAngles({0, yaw, 0});
    // The quarter turn about x lays the cylinder's axis along the hole.
    MeshRenderer::CreatePart(col, Numbered("hole_mouth_", m),
                             MeshBuilder::Cylinder(0.09f, 0.02f, 16), mouth, {0, 0, -0.004f},
                             {90, 0, 0});
    // The two sword anchors lie on the hole's axis: _1 at 1.5 outside the wall, _2 at 0.03.
    GameObject::Create(Numbered("null_sword_", m) + "_1", col)
        ->transform()
        .SetLocalPosition({0, 0, -ZBKPrefabs::SwordStartOut});
    GameObject::Create(Numbered("null_sword_", m) + "_2", col)
        ->transform()
        .SetLocalPosition({0, 0, -ZBKPrefabs::SwordEndOut});
    // The cap hangs under the root, not under the hole node, so its outward shift has to be turned
    // by the yaw here. With radius 0.11 against 0.09 and its centre 0.008 further out, it covers
    // the mouth.
    MeshRenderer::CreatePart(
        root, Numbered("barrel_futa_", m), MeshBuilder::Cylinder(0.11f, 0.03f, 16), cap,
        at + engine::Quat::Euler({0, yaw, 0}) * Vec3{0, 0, -0.012f}, {90, yaw, 0});
  }
  auto* anchor = GameObject::Create("null_vemrisk", root);
  anchor->transform().SetLocalPosition({0, kAnchorY, 0});
  auto* component = barrel->AddComponent<ZBKBarrel>();
  component->_rootObject = root;
  component->_barrelModelObject = model;
  return barrel;
}

// The disc's axis is the marker's local y, so it has to be turned to lie against the wall. Its
// radius of 0.14 leaves a rim showing round a cap of 0.11.
GameObject* BuildHoleSelected(GameObject* parent) {
  auto* marker = GameObject::Create(ZBKPrefabs::HoleSelected, parent);
  MeshRenderer::CreatePart(marker, "marker_ring", MeshBuilder::Cylinder(0.14f, 0.01f, 20),
                           Material::Unlit(ZBKPrefabs::Marker));
  return marker;
}

GameObject* BuildSword(GameObject* parent) {
  auto* sword = GameObject::Create(ZBKPrefabs::Sword, parent);
  // The grip first: the sword's look colours the first mesh. The blade runs along -x, which the
  // anchor's turn of 90 degrees about y points into the hole.
  MeshRenderer::CreatePart(sword, "grip", MeshBuilder::Cylinder(0.035f, 0.28f, 8),
                           Material::Lit(ZBKPrefabs::Grips[0]), {0.17f, 0, 0}, {0, 0, 90});
  MeshRenderer::CreatePart(sword, "guard", MeshBuilder::Box({0.04f, 0.08f, 0.3f}),
                           Material::Lit(Color(0.85f, 0.7f, 0.2f, 1)), {0.01f, 0, 0});
  // The box is 1.2 long and centred at -0.6, so the blade starts at the sword's origin and its tip
  // is at x = -1.2.
  MeshRenderer::CreatePart(sword, "blade", MeshBuilder::Box({1.2f, 0.03f, 0.1f}),
                           Material::Lit(ZBKPrefabs::Steel), {-0.6f, 0, 0});
  auto* look = sword->AddComponent<ZBKSword>();
  // The order of the grips decides which colour a sword id gets, because ZBKSword::Init picks from
  // this list by position.
  for (const Color& c : ZBKPrefabs::Grips) look->_materials.push_back(Material::Lit(c));
  return sword;
}

// The origin is at the feet, so putting the node on the anchor stands the figure there.
GameObject* BuildPirate(GameObject* parent) {
  auto* pirate = GameObject::Create(ZBKPrefabs::Pirate, parent);
  auto red = Material::Lit(ZBKPrefabs::Figure);
  MeshRenderer::CreatePart(pirate, "pirate_body", MeshBuilder::Capsule(0.17f, 0.62f, 16), red,
                           {0, 0.31f, 0});
  MeshRenderer::CreatePart(pirate, "pirate_head", MeshBuilder::Sphere(0.15f, 16, 8),
                           Material::Lit(Color(0.96f, 0.8f, 0.65f, 1)), {0, 0.72f, 0});
  MeshRenderer::CreatePart(pirate, "pirate_hat", MeshBuilder::Cone(0.2f, 0.16f, 16),
                           Material::Lit(Color(0.1f, 0.1f, 0.12f, 1)), {0, 0.88f, 0});
  auto* body = pirate->AddComponent<engine::physics3d::Rigidbody>();
  body->mass = ZBKPirate::Mass;
  // Starts held in place; ZBKPirate::Popup lets physics take over.
  body->isKinematic = true;
  auto* capsule = pirate->AddComponent<engine::physics3d::CapsuleCollider>();
  capsule->radius = 0.18f;
  capsule->height = 0.96f;
  // Half the height, so the collider reaches from the feet at 0 up to 0.96.
  capsule->center = {0, 0.48f, 0};
  pirate->AddComponent<ZBKPirate>();
  return pirate;
}

GameObject* BuildDebugMarker(GameObject* parent) {
  auto* marker = GameObject::Create(ZBKPrefabs::DebugMarker, parent);
  MeshRenderer::CreatePart(marker, "debug_marker", MeshBuilder::Sphere(0.06f, 8, 4),
                           Material::Unlit(Color(1, 0, 0, 1)));
  return marker;
}

// The table below fills these fields by position, so their order must match its rows.
struct BurstLook {
  const char* name;
  Color start, end;
  int count;
  float cone, speedMin, speedMax;
};

// Every end colour has alpha 0, so the particles fade out. The names are the template names that
// effects are created by.
const BurstLook kBursts[] = {
    {"ZBKExplosion", {1, 0.75f, 0.2f, 1}, {0.9f, 0.2f, 0.05f, 0}, 40, 70, 1.5f, 3.5f},
    {"ZBKFirework1", {1, 0.3f, 0.3f, 1}, {1, 0.9f, 0.3f, 0}, 60, 180, 1.5f, 3},
    {"ZBKFirework2", {0.3f, 0.7f, 1, 1}, {0.9f, 0.95f, 1, 0}, 60, 180, 1.5f, 3},
    {"ZBKFirework3", {0.4f, 1, 0.4f, 1}, {1, 1, 0.5f, 0}, 60, 180, 1.5f, 3},
    {"ZBKFirework4", {1, 0.4f, 1, 1}, {1, 0.8f, 1, 0}, 60, 180, 1.5f, 3},
};

// Gravity and size are the same for each burst; the rest comes from its row.
GameObject* BuildBurst(const BurstLook& look, GameObject* parent) {
  auto* node = GameObject::Create(look.name, parent);
  auto* burst = node->AddComponent<engine::scene3d::ParticleBurst>();
  burst->count = look.count;
  burst->coneAngle = look.cone;
  burst->speedMin = look.speedMin;
  burst->speedMax = look.speedMax;
  burst->startColor = look.start;
  burst->endColor = look.end;
  burst->gravity = 0.3f;
  burst->size = 0.07f;
  return node;
}

}  // namespace

// Takes ids 1 to 16. Hole 1 has yaw 0 and lies at (0, 0.22, -0.585); hole 9 is the first of the
// lower ring, with yaw 22.5 and height -0.22.
engine::Vec3 ZBKPrefabs::HolePosition(int32_t internalID) {
  const int32_t ring = (internalID - 1) / HolesPerRing;
  const Vec3 out = engine::Quat::Euler({0, HoleYaw(internalID), 0}) * Vec3{0, 0, -1};
  return out * kWallAtRing + Vec3{0, ring == 0 ? kRingY : -kRingY, 0};
}

// Holes of a ring are 360 / 8 = 45 degrees apart: hole 3 has index 2 and yaw 90, and hole 11 below
// it has 90 + 22.5 = 112.5.
float ZBKPrefabs::HoleYaw(int32_t internalID) {
  const int32_t ring = (internalID - 1) / HolesPerRing;
  const int32_t index = (internalID - 1) % HolesPerRing;
  // The lower ring sits half a step round, between the upper holes.
  return static_cast<float>(index) * 360.0f / HolesPerRing +
         (ring == 0 ? 0 : 180.0f / HolesPerRing);
}

void ZBKPrefabs::Register() {
  // The barrel is registered first and stands for the whole set, so a second call stops here.
  if (TemplateRegistry::Has(Barrel)) return;
  TemplateRegistry::Register(Barrel, BuildBarrel);
  TemplateRegistry::Register(HoleSelected, BuildHoleSelected);
  TemplateRegistry::Register(Sword, BuildSword);
  TemplateRegistry::Register(Pirate, BuildPirate);
  TemplateRegistry::Register(DebugMarker, BuildDebugMarker);
  // The builder keeps a reference to its row, which holds because the table lives as long as the
  // program.
  for (const BurstLook& look : kBursts)
    TemplateRegistry::Register(look.name,
                               [&look](GameObject* parent) { return BuildBurst(look, parent); });
}

}  // namespace zorbek
