/*
 * Lets a puppet pick an item up by touch and puts the item back into play when it is dropped. A
 * touch becomes a TryGetExec claim, sent through the server when online and run directly
 * otherwise; the first valid claim clears isAvailable and hands the item to the puppet. Drop
 * reverses this: it sets the flag again, switches the item on and, on the owner, throws it.
 */
#include "games/martial/objects/MAR_Item.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "games/martial/core/MAR_Util.h"
#include "games/martial/world/MAR_GameController.h"
#include "games/martial/world/MAR_Puppet.h"
#include "games/martial/world/MAR_Role.h"
#include "games/martial/world/MAR_StageObject.h"
#include "platform/realtime/NetworkView.h"

namespace martial {

void MAR_Item::Awake() {
  MAR_ObjectBehavior::Awake();
  RegisterItemRpcs();
}

void MAR_Item::OnInstantiated(platform::NetworkView& view) {
  MAR_ObjectBehavior::OnInstantiated(view);
  RegisterItemRpcs();
}

// Called from both Awake and OnInstantiated, because the view may not be there yet the first time.
// The flag is set only once a view is found, so the messages are registered exactly once.
void MAR_Item::RegisterItemRpcs() {
  platform::NetworkView* view = View();
  if (_itemRpcs || !view) return;
  _itemRpcs = true;
  // Any client may claim for any puppet; the server's order decides.
  view->RegisterRpc("TryGetExec",
                    [this](const platform::RoomValue::Array& a, const platform::RpcInfo&) {
                      const uint8_t* role = a.empty() ? nullptr : a[0].Get<uint8_t>();
                      if (role) TryGetExec(*role);
                    });
  // Only the owner throws an item back; every copy switches on, whoever dropped it.
  RegisterOwnerRpc("DropRPC", [this](const platform::RoomValue::Array& a) {
    if (a.empty()) return;
    // The message carries only the angle. A receiver passes its own current position, which
    // DropExec uses only on the copy that is the owner's.
    engine::Vec3 p = transform().Position();
    DropExec(a[0].AsInt(), {p.x, p.y});
  });
}

void MAR_Item::OnTriggerEnter2D(engine::physics2d::Collider2D& other) {
  OnCollisionPuppet(other);
  MAR_ObjectBehavior::OnTriggerEnter2D(other);
}

void MAR_Item::OnCollisionEnter2D(const engine::physics2d::Collision2D& c) {
  if (c.otherCollider) OnCollisionPuppet(*c.otherCollider);
}

void MAR_Item::OnCollisionPuppet(engine::physics2d::Collider2D& other) {
  if (!other.CompareTag("Actor") || !IsCollisionEnabled()) return;
  auto* puppet = other.gameObject()->GetComponentInParent<MAR_Puppet>();
  if (!puppet || !puppet->role || puppet->GetHp() <= 0) return;
  uint8_t idx = puppet->role->idx;
  platform::NetworkView* view = MAR_Util::IsPhoton() ? View() : nullptr;
  // Without a view there is no server to order claims, so the local touch counts at once.
  if (!view) return TryGetExec(idx);
  view->Rpc("TryGetExec", platform::RpcTarget::AllViaServer, {idx});
}

void MAR_Item::TryGetExec(uint8_t roleIdx) {
  MAR_GameController* gc = MAR_GameController::Instance();
  MAR_Puppet* puppet = gc ? gc->GetPuppetByRoleIndex(roleIdx) : nullptr;
  if (!puppet) {
    engine::Log::Warning("TryGetExec for role " + std::to_string(roleIdx) +
                         ", which has no puppet: ignored");
    return;
  }
  if (puppet->GetHp() <= 0) return;
  SetAllEnabledExec(false, false);
  ShowParticleGet();
  // A later claim for an item already taken still switches it off and shows the effect, but stops
  // here, so only one puppet receives it.
  if (!isAvailable) return;
  isAvailable = false;
  puppet->AddItem(this);
}

void MAR_Item::ShowParticleGet() {
  MAR_GameController* gc = MAR_GameController::Instance();
  if (!gc) return;
  engine::Vec3 p = transform().Position();
  gc->InstantiateParticleColor(MAR_GameController::ParticleId::Get, {p.x, p.y},
                               glow ? glow->color : engine::Color::White());
}

void MAR_Item::Drop(int angle, engine::Vec2 pos) {
  DropExec(angle, pos);
  SendOthers("DropRPC", {int32_t(angle)});
}

void MAR_Item::DropExec(int angle, engine::Vec2 pos) {
  isAvailable = true;
  SetAllEnabledExec(true, false);
  // Placing and throwing are left to the owner; the other copies have only been switched back on.
  if (!IsMine()) return;
  transform().SetPosition({pos.x, pos.y, 0});
  if (body) body->SetPosition(pos);
  AddForceExec(angle, 100, MAR_Util::RandomRange(DropGainMin, DropGainMax),
               MAR_GameController::ParticleId::None, 0, 0, 0);
}

}  // namespace martial
