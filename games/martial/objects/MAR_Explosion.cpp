/*
 * Turns trigger contacts during a short window into one hit per object. Update runs the window
 * down, and a contact must get past two lists, one of colliders and one of stage objects, before
 * its tag decides the effect. Damage and pushes are applied only by the client that owns the
 * object.
 */
#include "games/martial/objects/MAR_Explosion.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/physics2d/Collider2D.h"
#include "games/martial/core/MAR_Util.h"
#include "games/martial/objects/MAR_PropBomb.h"
#include "games/martial/world/MAR_GameController.h"
#include "games/martial/world/MAR_Puppet.h"
#include "games/martial/world/MAR_StageObject.h"

namespace martial {
namespace {
// Adds `p` and says whether it was new.
bool Remember(std::vector<const void*>& list, const void* p) {
  if (std::find(list.begin(), list.end(), p) != list.end()) return false;
  list.push_back(p);
  return true;
}
}  // namespace

void MAR_Explosion::Awake() {
  activeTime = ActiveTimeLimit;
  collisionList.clear();
  stageObjectList.clear();
}

void MAR_Explosion::Update() {
  if (activeTime > 0) activeTime -= static_cast<float>(engine::Time::deltaTime());
}

void MAR_Explosion::OnTriggerEnter2D(engine::physics2d::Collider2D& other) {
  if (activeTime <= 0 || !Remember(collisionList, &other)) return;
  engine::GameObject* object = other.gameObject();
  // An object with several colliders reports each of them; the stage object they share lets only
  // the first one through.
  if (!Remember(stageObjectList, object->GetComponentInParent<MAR_StageObject>())) return;
  if (other.CompareTag("Actor")) {
    auto* puppet = object->GetComponentInParent<MAR_Puppet>();
    if (puppet && puppet->IsMine()) puppet->Damage(MAR_Puppet::ExplosionDamage);
    return;
  }
  if (!other.CompareTag("Prop") && !other.CompareTag("Item")) return;
  auto* behavior = object->GetComponent<MAR_ObjectBehavior>();
  if (!behavior || !behavior->IsMine()) return;
  // The push runs along the line from the blast's centre to the object, so things fly outwards.
  engine::Vec3 from = transform().Position(), to = object->transform().Position();
  behavior->AddForce(MAR_Util::GetAngle({from.x, from.y}, {to.x, to.y}), 100, 15,
                     MAR_GameController::ParticleId::None, 0, 0, 0);
  if (auto* bomb = dynamic_cast<MAR_PropBomb*>(behavior)) bomb->Reset(0);
}

}  // namespace martial
