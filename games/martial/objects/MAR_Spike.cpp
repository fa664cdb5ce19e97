/*
 * Fits a spike strip's solid box to its layout record and damages a puppet on its first contact.
 * The puppet then stays in puppetList, which blocks further damage until one of its parts leaves
 * the trigger or the piece is reset.
 */
#include "games/martial/objects/MAR_Spike.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "games/martial/world/MAR_Puppet.h"

namespace martial {

void MAR_Spike::Reset(const MAR_StageObjectData& data, bool testMode) {
  MAR_StageObject::Reset(data, testMode);
  puppetList.clear();
  // A reset piece keeps its one solid box.
  if (!solid) solid = gameObject()->AddComponent<engine::physics2d::BoxCollider2D>();
  engine::Vec2 size = data.Size();
  // The box is shorter by OpenBottom, but not below kMinExtent, and moves up by half of it to keep
  // its top edge level. A strip 2 high, from -1 to 1, gets a box from -0.5 to 1.
  solid->size = {size.x, std::max(size.y - OpenBottom, engine::physics2d::Collider2D::kMinExtent)};
  solid->offset = {0, OpenBottom / 2};
}

void MAR_Spike::OnCollisionEnter2D(const engine::physics2d::Collision2D& c) {
  if (!c.otherCollider || !c.otherCollider->CompareTag("Actor")) return;
  auto* puppet = c.otherCollider->gameObject()->GetComponentInParent<MAR_Puppet>();
  if (!puppet) return;
  for (const auto& p : puppetList)
    if (p.Get() == puppet) return;
  puppetList.emplace_back(puppet);
  puppet->DamageBySpike(c.point);
}

void MAR_Spike::OnTriggerExit2D(engine::physics2d::Collider2D& other) {
  if (!other.CompareTag("Actor")) return;
  auto* puppet = other.gameObject()->GetComponentInParent<MAR_Puppet>();
  std::erase_if(puppetList,
                [puppet](const engine::Ref<MAR_Puppet>& p) { return !p || p.Get() == puppet; });
}

}  // namespace martial
