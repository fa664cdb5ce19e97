/*
 * Supplies code-drawn templates for the static stage kinds. Register walks the stage's default
 * prefabs, PieceOf chooses the look and collision of each kind, and the registered function calls
 * Build whenever a piece is wanted. Build leaves position and size open; MAR_StageObject::Reset
 * fills them in from the layout record.
 */
#include "games/martial/world/MAR_StageTemplates.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CapsuleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/scenes/Template.h"
#include "games/martial/world/MAR_PuppetTemplate.h"
#include "games/martial/world/MAR_Stage.h"
#include "games/martial/world/MAR_StageObject.h"

namespace martial {
namespace {
using engine::render::SpriteRenderer;

// The choices that differ between kinds. PieceOf fills them by position, so the three flags must
// keep their order: trigger, capsule, invisible.
struct Piece {
  int objectId;
  const char* tag;
  bool trigger;
  bool capsule;
  bool invisible;
  engine::Color color;
  int order;
};

// Boards and walls are solid "Environment"; the field area and warps are triggers.
Piece PieceOf(int objectId) {
  const engine::Color stone{0.36f, 0.33f, 0.45f, 1}, warp{0.55f, 0.35f, 0.95f, 0.6f};
  // Solid kinds draw at order 0 and the triggers at -1 or -2, behind them. Warp and WarpZone share
  // a colour, but only WarpZone is visible in the game. Boards, and kinds without a case of their
  // own, get the solid stone box.
  switch (objectId) {
    case MAR_StageObject::Capsule:
      return {objectId, "Environment", false, true, false, stone, 0};
    case MAR_StageObject::Arrow:
      return {objectId, "Untagged", true, false, false, {1, 1, 1, 0.5f}, -1};
    case MAR_StageObject::FieldArea:
      return {objectId, "FieldArea", true, false, true, {1, 1, 1, 0.1f}, -2};
    case MAR_StageObject::Warp:
      return {objectId, "Untagged", true, false, true, warp, -1};
    case MAR_StageObject::WarpZone:
      return {objectId, "Untagged", true, false, false, warp, -1};
    case MAR_StageObject::Spike:
      return {objectId, "Environment", false, false, false, {0.85f, 0.3f, 0.3f, 1}, 0};
    case MAR_StageObject::Tutorial:
      return {objectId, "Untagged", true, false, false, {1, 0.9f, 0.3f, 0.8f}, -1};
    default:
      return {objectId, "Environment", false, false, false, stone, 0};
  }
}

engine::GameObject* Build(const std::string& name, const Piece& piece, engine::GameObject* parent) {
  auto* go = engine::GameObject::Create(name, parent);
  go->Tag = piece.tag;
  auto* sprite = go->AddComponent<SpriteRenderer>();
  sprite->sprite = MAR_PuppetTemplate::Square();
  // Must not be Simple: MAR_StageObject::Reset sets the sprite's size only in the other modes, and
  // the square would no longer match its collider.
  sprite->drawMode = SpriteRenderer::DrawMode::Sliced;
  sprite->color = piece.color;
  sprite->sortingOrder = piece.order;
  if (piece.capsule) {
    auto* c = go->AddComponent<engine::physics2d::CapsuleCollider2D>();
    c->direction = engine::physics2d::CapsuleDirection2D::Horizontal;
    c->isTrigger = piece.trigger;
  } else {
    go->AddComponent<engine::physics2d::BoxCollider2D>()->isTrigger = piece.trigger;
  }
  auto* so = go->AddComponent<MAR_StageObject>();
  // Reset copies the parameter but not the kind, so the kind has to be set here.
  so->objectId = piece.objectId;
  so->invisible = piece.invisible;
  return go;
}
}  // namespace

void MAR_StageTemplates::Register() {
  for (const MAR_Stage::Prefab& prefab : MAR_Stage::DefaultPrefabs()) {
    // Networked kinds are left out, and a name that is already registered keeps its template.
    if (prefab.networked || TemplateRegistry::Has(prefab.name)) continue;
    Piece piece = PieceOf(prefab.objectId);
    std::string name = prefab.name;
    TemplateRegistry::Register(
        name, [name, piece](engine::GameObject* parent) { return Build(name, piece, parent); });
  }
}

}  // namespace martial
