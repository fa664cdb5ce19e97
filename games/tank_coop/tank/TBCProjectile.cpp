/*
 * Flies a shot from its creation to its first hit or the end of its lifetime. The creator calls
 * Init, which sends the team to all clients and starts the timer; each client pushes its own copy,
 * but only the owner's copy reports damage and removes the object.
 */
#include "games/tank_coop/tank/TBCProjectile.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Rigidbody.h"
#include "games/tank_coop/tank/TBCPlayerTank.h"
#include "games/tank_coop/tank/TBCSender.h"
#include "platform/realtime/NetworkView.h"
#include "platform/realtime/RoomClient.h"

namespace tank_coop {


void TBCProjectile::Awake() {
  TBCSender::RegisterTeamInit(gameObject(), [this](int32_t teamId) { RPCInit(teamId); });
}

platform::NetworkView* TBCProjectile::View() {
  return gameObject()->GetComponent<platform::NetworkView>();
}

void TBCProjectile::Init(int32_t teamId) {
  View()->Rpc("RPCInit", platform::RpcTarget::All, {teamId});
  // Takes away a shot that hits nothing within 60 seconds.
  _lifetime = StartRoutine([](TBCProjectile* self) -> engine::Routine {
    co_await engine::WaitSeconds{kLifetimeSeconds};
    self->Remove();
  }(this));
}

void TBCProjectile::RPCInit(int32_t teamId) {
  _teamId = teamId;
  if (auto* body = gameObject()->GetComponent<engine::physics3d::Rigidbody>())
    body->AddForce(gameObject()->transform().Forward() * force,
                   engine::physics3d::ForceMode::Impulse);
}

void TBCProjectile::OnCollisionEnter(const engine::physics3d::Collision& collision) {
  platform::NetworkView* view = View();
  // _hit keeps a shot that touches several colliders from dealing damage more than once.
  if (_hit || !view || !view->IsMine() || !collision.collider) return;
  _hit = true;
  engine::GameObject* other = collision.collider->gameObject();
  TBCPlayerTank* tank = nullptr;
  // The collider may belong to a part of the tank, so the parents are searched too.
  for (engine::GameObject* g = other; g && !tank; g = g->Parent())
    tank = g->GetComponent<TBCPlayerTank>();
  // Anything other than a tank just ends the shot. The team goes along because receivers check the
  // sender against it.
  if (tank) tank->TakeDamage(_teamId);
  Remove();
}

void TBCProjectile::Remove() {
  _lifetime.Stop();
  if (platform::NetworkView* view = View(); view && view->IsMine()) Client().Destroy(view);
}

}  // namespace tank_coop
