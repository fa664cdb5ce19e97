/*
 * Hurts puppets on solid contact and remembers them in puppetList, so that a puppet is not hit
 * again until it leaves the trigger. The list is filled whether or not the ball is owned here, but
 * damage and push come only where IsMine holds. An actor part that enters the trigger has its
 * collision with the solid collider ignored, which lets it pass through the ball.
 */
#include "games/martial/objects/MAR_PropSpikeBall.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/physics2d/BodyWorld2D.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "games/martial/core/MAR_Util.h"
#include "games/martial/world/MAR_GameController.h"
#include "games/martial/world/MAR_Puppet.h"

namespace martial {

void MAR_PropSpikeBall::Awake() {
  MAR_Prop::Awake();
  puppetList.clear();
  // If no solid collider was assigned, the last non-trigger one on the object is taken.
  if (!physicCollider2D)
    for (auto* c : gameObject()->GetComponents<engine::physics2d::Collider2D>())
      if (!c->isTrigger) physicCollider2D = c;
}

bool MAR_PropSpikeBall::IsListed(const MAR_Puppet* puppet) const {
  return std::any_of(puppetList.begin(), puppetList.end(),
                     [puppet](const engine::Ref<MAR_Puppet>& p) { return p.Get() == puppet; });
}

void MAR_PropSpikeBall::OnTriggerEnter2D(engine::physics2d::Collider2D& other) {
  MAR_ObjectBehavior::OnTriggerEnter2D(other);
  if (!other.CompareTag("Actor") || !IsCollisionEnabled() || !physicCollider2D) return;
  engine::physics2d::BodyWorld2D::Of(world()).IgnoreCollision(*physicCollider2D, other);
}

void MAR_PropSpikeBall::OnTriggerExit2D(engine::physics2d::Collider2D& other) {
  FieldOut(other);
  if (!other.CompareTag("Actor")) return;
  auto* puppet = other.gameObject()->GetComponentInParent<MAR_Puppet>();
  // The list holds puppets, not parts, so the first tagged part to leave takes its puppet off.
  // References to destroyed puppets are swept out in the same pass.
  std::erase_if(puppetList,
                [puppet](const engine::Ref<MAR_Puppet>& p) { return !p || p.Get() == puppet; });
}

void MAR_PropSpikeBall::OnCollisionEnter2D(const engine::physics2d::Collision2D& c) {
  if (!c.otherCollider || !c.otherCollider->CompareTag("Actor")) return;
  auto* puppet = c.otherCollider->gameObject()->GetComponentInParent<MAR_Puppet>();
  if (!puppet || IsListed(puppet)) return;
  // Listed before the ownership test, so a copy that does not own the ball still tracks who has
  // touched it.
  puppetList.emplace_back(puppet);
  if (!IsMine()) return;
  float speed = (c.velocity - c.otherVelocity).Length();
  // Rounded down after the sum: a scaled damage of 12.5 and a speed of 3.7 make 16.2, so the power
  // is 16.
  int power = static_cast<int>(
      std::floor(transform().LocalScale().x * MAR_Puppet::SpikeBallDamage + speed));
  puppet->Damage(power);
  engine::Vec3 centre = transform().Position();
  // The push points from the contact towards the ball: the ball pulls its victim in.
  puppet->AddForce(MAR_Util::GetAngle(c.point, {centre.x, centre.y}), power, 8,
                   MAR_GameController::ParticleId::Damage, MAR_Util::ToHInt(c.point.x),
                   MAR_Util::ToHInt(c.point.y), 0);
}

}  // namespace martial
