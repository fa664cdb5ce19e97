/*
 * Puts a team's charge on a prop and spends it on impact. Reset applies the charge here and sends
 * it to the others, where ResetExec sets the same team and colour. Update and the collision
 * handler act only where IsMine holds, and both take the charge back to 0, the neutral team.
 */
#include "games/martial/objects/MAR_Prop.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "games/martial/core/MAR_Util.h"
#include "games/martial/world/MAR_GameController.h"
#include "games/martial/world/MAR_Puppet.h"
#include "games/martial/world/MAR_Role.h"
#include "platform/realtime/NetworkView.h"

namespace martial {

void MAR_Prop::Awake() {
  MAR_ObjectBehavior::Awake();
  _team = 0;
  gameController = MAR_GameController::Instance();
  spriteRenderer = GetComponent<engine::render::SpriteRenderer>();
  RegisterPropRpcs();
}

void MAR_Prop::OnInstantiated(platform::NetworkView& view) {
  MAR_ObjectBehavior::OnInstantiated(view);
  if (!gameController) gameController = MAR_GameController::Instance();
  RegisterPropRpcs();
}

// Called from both Awake and OnInstantiated, since the view may not be known at the first call;
// the flag keeps the handler from being registered twice.
void MAR_Prop::RegisterPropRpcs() {
  if (_propRpcs || !View()) return;
  _propRpcs = true;
  RegisterOwnerRpc("ResetExec", [this](const platform::RoomValue::Array& a) {
    const uint8_t* team = a.empty() ? nullptr : a[0].Get<uint8_t>();
    if (team) ResetExec(*team);
  });
}

engine::Color MAR_Prop::ChargedColor(uint8_t team) const {
  if (team == 0 || !gameController) return NeutralColor;
  engine::Color c = gameController->GetTeamColor(team);
  return {c.r * 0.8f, c.g * 0.8f, c.b * 0.8f, c.a * 0.8f};
}

void MAR_Prop::Reset(uint8_t team) {
  ResetExec(team);
  SendOthers("ResetExec", {team});
}

void MAR_Prop::ResetExec(uint8_t team) {
  _team = team;
  if (spriteRenderer) spriteRenderer->color = ChargedColor(team);
}

void MAR_Prop::Update() {
  if (_team == 0 || !body || !IsMine()) return;
  if (body->Velocity().Length() < DischargeSpeed) Reset(0);
}

void MAR_Prop::OnCollisionEnter2D(const engine::physics2d::Collision2D& c) {
  if (_team == 0 || !IsMine() || !c.otherCollider || !c.otherCollider->CompareTag("Actor")) return;
  auto* target = c.otherCollider->gameObject()->GetComponentInParent<MAR_Puppet>();
  if (!target || !target->role || target->role->team == _team) return;
  // The speed is relative, so a puppet running into the prop adds to the power: velocities of (5,
  // 0) and (-3, 0) give 8. The sum with the scaled damage is rounded down.
  float speed = (c.velocity - c.otherVelocity).Length();
  int power =
      static_cast<int>(std::floor(transform().LocalScale().x * MAR_Puppet::PropDamage + speed));
  // Reset(0) clears _team, so the charging team is kept here for the push below.
  uint8_t team = _team;
  target->Damage(power);
  Reset(0);
  engine::Vec3 p = transform().Position();
  target->AddForce(MAR_Util::GetAngle({0, 0}, c.velocity), power, 8,
                   MAR_GameController::ParticleId::Hit, MAR_Util::ToHInt(p.x),
                   MAR_Util::ToHInt(p.y), team);
}

}  // namespace martial
