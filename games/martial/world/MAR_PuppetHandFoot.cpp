/*
 * Turns limb contacts into hits for as long as a shot's power lasts. Shoot arms the hitter and
 * empties the hit lists, Update drains the power, and both collision callbacks feed
 * CollisionAction. Each client keeps its own lists, but damage and forces are issued only where
 * the puppet is owned.
 */
#include "games/martial/world/MAR_PuppetHandFoot.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "games/martial/core/MAR_Util.h"
#include "games/martial/world/MAR_GameController.h"
#include "games/martial/world/MAR_Puppet.h"
#include "games/martial/world/MAR_StageObject.h"

namespace martial {

void MAR_PuppetHandFoot::Init(MAR_Puppet* puppet, uint8_t team) {
  _puppet = puppet;
  if (auto* sprite = GetComponent<engine::render::SpriteRenderer>())
    if (MAR_GameController* gc = MAR_GameController::Instance())
      sprite->color = gc->GetTeamColor(team);
  ClearLists();
}

void MAR_PuppetHandFoot::ClearLists() {
  collisionList.clear();
  stageObjectList.clear();
}

void MAR_PuppetHandFoot::Shoot(int shootAngle, float power) {
  _shootAngle = shootAngle;
  _power = power;
  ClearLists();
}

void MAR_PuppetHandFoot::Update() {
  if (_power <= 0) return;
  // At 300 per second a shot of 60 stays armed for about 0.2 seconds.
  _power -= PowerDecreaseSpeed * static_cast<float>(engine::Time::deltaTime());
  if (_power <= 0) {
    _power = 0;
    ClearLists();
  }
}

void MAR_PuppetHandFoot::OnCollisionEnter2D(const engine::physics2d::Collision2D& c) {
  if (c.collider && c.collider->gameObject() == gameObject()) CollisionAction(c);
}

// Stay contacts count too: a hitter already touching something when Shoot arms it gets no new
// enter event.
void MAR_PuppetHandFoot::OnCollisionStay2D(const engine::physics2d::Collision2D& c) {
  if (c.collider && c.collider->gameObject() == gameObject()) CollisionAction(c);
}

void MAR_PuppetHandFoot::CollisionAction(const engine::physics2d::Collision2D& c) {
  if (_power <= 0 || !c.otherCollider) return;
  // The pointers serve as identities and are not dereferenced; one pair acts once per shot though
  // stay events repeat.
  std::pair<const void*, const void*> contact{c.collider, c.otherCollider};
  if (std::find(collisionList.begin(), collisionList.end(), contact) != collisionList.end()) return;
  collisionList.push_back(contact);
  engine::GameObject* other = c.otherCollider->gameObject();
  const MAR_StageObject* so = other->GetComponentInParent<MAR_StageObject>();
  // A target with several colliders is struck once per shot. Colliders without a stage object give
  // null here, so the first of them uses up that entry for the rest.
  if (std::find(stageObjectList.begin(), stageObjectList.end(), so) != stageObjectList.end())
    return;
  stageObjectList.push_back(so);
  MAR_Puppet* own = _puppet.Get();
  if (!own || !own->IsMine()) return;
  engine::Vec3 at = transform().Position();
  int hx = MAR_Util::ToHInt(at.x), hy = MAR_Util::ToHInt(at.y);
  uint8_t team = own->role ? own->role->team : 0;
  int p = static_cast<int>(std::floor(_power));
  if (c.otherCollider->CompareTag("Actor")) {
    MAR_Puppet* target = other->GetComponentInParent<MAR_Puppet>();
    if (!target || target == own) return;
    engine::Vec2 v = own->body ? own->body->Velocity() : engine::Vec2{};
    engine::Vec2 w = target->body ? target->body->Velocity() : engine::Vec2{};
    // A shot with 80 power left and a relative speed of 3 gives 80 * 70 / 100 + 3 = 59, used for
    // both damage and push.
    int power =
        static_cast<int>(std::floor(_power * MAR_Puppet::KickPunchDamage / 100 + (v - w).Length()));
    target->Damage(power);
    target->AddForce(_shootAngle, power, 12, MAR_GameController::ParticleId::Hit, hx, hy, team);
  } else if (c.otherCollider->CompareTag("Environment")) {
    // The scenery gets no force; the shooter is pushed back the opposite way.
    own->AddForce(_shootAngle + 180, p, 18, MAR_GameController::ParticleId::Smoke, hx, hy, 0);
  } else if (c.otherCollider->CompareTag("Prop")) {
    if (auto* prop = other->GetComponentInParent<MAR_ObjectBehavior>()) {
      prop->ChargeByTeam(team);
      prop->AddForce(_shootAngle, p, 20, MAR_GameController::ParticleId::Hit, hx, hy, team);
    }
  }
}

}  // namespace martial
