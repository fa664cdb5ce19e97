/*
 * Runs a team's tank as a copy on every client, kept alike by remote calls. Awake registers the
 * handlers, then Init on the driver's client sends RPCInit, which sets the team, fills the shots,
 * enters the tank in the tank manager and pairs it with its turret. Firing, supplies, damage and
 * respawning follow one pattern: one client sends the call, and each receiving client changes its
 * own health and shots. Decisions that must be made once, such as the respawn cell, stay with the
 * tank's owner.
 */
#include "games/tank_coop/tank/TBCPlayerTank.h"

#include <algorithm>
#include <random>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/render/Camera.h"
#include "games/tank_coop/Constants.h"
#include "games/tank_coop/TBCTemplates.h"
#include "games/tank_coop/field/TBCFieldManager.h"
#include "games/tank_coop/field/TBCItemBase.h"
#include "games/tank_coop/field/TBCTankManager.h"
#include "games/tank_coop/tank/TBCControllPanel.h"
#include "games/tank_coop/tank/TBCPlayerTurret.h"
#include "games/tank_coop/tank/TBCProjectile.h"
#include "games/tank_coop/tank/TBCSender.h"
#include "games/tank_coop/tank/TBCViewType.h"
#include "platform/realtime/NetworkView.h"
#include "platform/realtime/RoomClient.h"
#include "rooms/PhotonGameDataManager.h"

namespace tank_coop {

using platform::RoomValue;
using platform::RpcInfo;
using platform::RpcTarget;

void TBCPlayerTank::Awake() {
  platform::NetworkView* view = gameObject()->GetComponent<platform::NetworkView>();
  if (!view) view = gameObject()->AddComponent<platform::NetworkView>();
  view->RegisterRpc("RPCInit", [this](const RoomValue::Array& args, const RpcInfo& info) {
    if (FromOwner(info, "RPCInit") && !args.empty()) RPCInit(args[0].AsInt());
  });
  // The gunner fires from their own client, which need not own the tank, so owners of the team's
  // turrets may send this as well.
  view->RegisterRpc("RPCOnFire", [this](const RoomValue::Array&, const RpcInfo& info) {
    if (TBCSender::IsOwnerOrTeamGunner(*this, info.sender))
      RPCOnFire();
    else
      TBCSender::Dropped("RPCOnFire", info.sender);
  });
  view->RegisterRpc("RPCGetSupplyShots", [this](const RoomValue::Array& args, const RpcInfo& info) {
    if (FromOwner(info, "RPCGetSupplyShots") && args.size() >= 2)
      RPCGetSupplyShots(args[0].AsInt(), args[1].AsInt());
  });
  // The sender here is the projectile's owner, normally not the tank's, so the check is that the
  // sender plays for the team named in the call. A call without arguments yields team 0, which
  // IsPlayerOfTeam refuses.
  view->RegisterRpc("RPCTakeDamage", [this](const RoomValue::Array& args, const RpcInfo& info) {
    int32_t team = args.empty() ? 0 : args[0].AsInt();
    if (TBCSender::IsPlayerOfTeam(world(), info.sender, team))
      RPCTakeDamage(team);
    else
      TBCSender::Dropped("RPCTakeDamage", info.sender);
  });
  view->RegisterRpc("RespawnRPC", [this](const RoomValue::Array& args, const RpcInfo& info) {
    if (FromOwner(info, "RespawnRPC") && args.size() >= 3)
      RespawnRPC({args[0].AsInt(), args[1].AsInt()}, args[2].AsInt());
  });
  _turretPart = gameObject()->Find("TurretPart");
  _mount = gameObject()->Find("TurretPart/Mount");
}

bool TBCPlayerTank::FromOwner(const RpcInfo& info, const char* call) const {
  if (TBCSender::IsViewOwner(const_cast<TBCPlayerTank*>(this)->View(), info.sender)) return true;
  TBCSender::Dropped(call, info.sender);
  return false;
}

void TBCPlayerTank::OnInstantiated(platform::NetworkView&) {}

void TBCPlayerTank::Init(int32_t teamId, bool oneOperator) {
  SetOneOperator(oneOperator);
  // A team without a start entry leaves the tank where it was created.
  if (const Start* start = StartOf(teamId)) ResetGridPosition(start->cell, start->heading);
  auto* body = gameObject()->GetComponent<engine::physics3d::Rigidbody>();
  if (!body) body = gameObject()->AddComponent<engine::physics3d::Rigidbody>();
  body->useGravity = false;
  // Kinematic: the body follows the cell-by-cell tween and still meets projectiles and supplies.
  body->isKinematic = true;
  body->constraints = engine::physics3d::RigidbodyConstraints::FreezePositionY |
                      engine::physics3d::RigidbodyConstraints::FreezeRotationX |
                      engine::physics3d::RigidbodyConstraints::FreezeRotationZ;
  View()->Rpc("RPCInit", RpcTarget::All, {teamId});
  TBCControllPanel* panel = TBCControllPanel::Instance();
  // A single operator's client also creates the turret, as not controllable: the turret then does
  // not listen for held buttons itself, and OnHoldButton below hands them on. The turret still
  // connects the fire button on its own.
  if (oneOperator) {
    engine::Log::Info("Tank create turret");
    platform::RoomClient& client = Client();
    if (engine::GameObject* t =
            client.Instantiate(TBCPlayerTurret::kTemplate, {0, 0, 0}, {0, 0, 0}))
      if (auto* turret = t->GetComponent<TBCPlayerTurret>()) turret->Init(teamId, {}, false);
    if (panel) panel->Init(TBCControllPanel::Mode::TankAndTurret);
  } else if (panel) {
    panel->Init(TBCControllPanel::Mode::Tank);
  }
  if (panel)
    _panelHold = panel->OnHoldButton.Connect([this](ControllType type) { OnHoldButton(type); });
}

// The tank handles the control first. The turret gets it only if that call returned true and one
// player operates both; with two players the gunner's turret listens to the panel directly.
void TBCPlayerTank::OnHoldButton(ControllType type) {
  if (Control(type, false) && IsOneOperator() && _turret) _turret->Control(type, true);
}

void TBCPlayerTank::RPCInit(int32_t teamId) {
  // The team has to be set first, because AttachTurret and RefreshShots below compare against it.
  SetTeamId(teamId);
  _health = 1;
  _shots = _maxNumberOfShots;
  RefreshShots();
  engine::Log::Info("RPCInit:" + std::to_string(teamId));
  TBCPlayerTankLook::UseTeamColour(gameObject(), teamId);
  if (TBCTankManager* tanks = TBCTankManager::Instance()) {
    tanks->AddTank(teamId, this);
    // Tank and turret can arrive in either order: a turret already listed is taken now, a later
    // one through the listener.
    if (!_turret) AttachTurret(tanks->GetTurret(teamId, 0));
    _turretAdded = tanks->UpdateTurretListListener.Connect([this](TBCPlayerTurret* t, bool added) {
      if (added && !_turret) AttachTurret(t);
    });
  }
  common::PhotonGameDataManager* store = common::PhotonGameDataManager::Instance();
  // Runs on each client against its own player's team, so the same tank is on the enemy layer for
  // opponents and keeps its layer for team mates.
  if (store && !store->IsMyTeam(teamId))
    TBCPlayerTankLook::SetLayer(gameObject(), static_cast<int32_t>(Constants::LayerId::EnemyTank));
}

// Tank and turret attach each other. _turret is set before AttachTank is called, so when that
// calls back here the last condition ends the exchange. A turret of another team is ignored.
void TBCPlayerTank::AttachTurret(TBCPlayerTurret* turret) {
  if (!turret || turret->TeamId() != TeamId() || _turret) return;
  _turret = turret;
  engine::Log::Info("attach turret!");
  turret->AttachTank(this);
}

void TBCPlayerTank::RefreshShots() {
  common::PhotonGameDataManager* store = common::PhotonGameDataManager::Instance();
  TBCControllPanel* panel = TBCControllPanel::Instance();
  // The panel shows the player's own team, so changes to another team's shots must not reach it.
  if (panel && store && store->IsMyTeam(TeamId())) panel->SetShots(_shots);
}

// Called from the turret's fire button, so it runs on the gunner's client. That client creates the
// projectile and thereby becomes the one that reports its hit. The count is not lowered here but
// in RPCOnFire, on every client alike.
void TBCPlayerTank::Shot() {
  if (_shots <= 0 || IsTurning() || (_turret && _turret->IsTurning())) return;
  engine::GameObject* mount = _mount ? _mount.Get() : gameObject();
  engine::GameObject* p = Client().Instantiate(kProjectileTemplate, mount->transform().Position(),
                                               mount->transform().EulerAngles());
  if (auto* projectile = p ? p->GetComponent<TBCProjectile>() : nullptr) projectile->Init(TeamId());
  View()->Rpc("RPCOnFire", RpcTarget::All, {});
}

void TBCPlayerTank::RPCOnFire() {
  // Two calls arriving with one shot left give 1, 0, 0 rather than a negative count.
  _shots = std::clamp(_shots - 1, 0, _maxNumberOfShots);
  RefreshShots();
}

void TBCPlayerTank::ClaimSupply(int32_t shots, int32_t supplyViewId) {
  // Via the server, so every client sees the claims of one supply in the same order.
  View()->Rpc("RPCGetSupplyShots", RpcTarget::AllViaServer, {shots, supplyViewId});
}

void TBCPlayerTank::RPCGetSupplyShots(int32_t shots, int32_t supplyViewId) {
  TBCFieldManager* field = TBCFieldManager::Instance();
  // A later claim of the same supply stops here, so two tanks touching it at once do not both get
  // the shots.
  if (!field || !field->ClaimSupply(supplyViewId)) return;
  // Shots above the maximum are lost: with 4 of 5 left, a supply of 3 gives 5.
  _shots = std::clamp(_shots + shots, 0, _maxNumberOfShots);
  RefreshShots();
  // All clients reach this point, but the removal is left to the master client so that it is
  // requested once.
  if (Client().IsMasterClient()) field->RemoveItemWithViewID(supplyViewId);
}

void TBCPlayerTank::OnTriggerEnter(engine::physics3d::Collider& other) {
  // Every client's copy of the tank can touch the supply; only the owner's claims it, which keeps
  // one touch from sending several claims.
  if (!View() || !View()->IsMine()) return;
  // The collider may sit on a child object, so the search climbs the parents to the nearest
  // supply.
  for (engine::GameObject* g = other.gameObject(); g; g = g->Parent()) {
    auto* supply = g->GetComponent<TBCSupplyShots>();
    if (!supply) continue;
    if (supply->View()) ClaimSupply(supply->NumberOfShots, supply->View()->ViewId());
    return;
  }
}

void TBCPlayerTank::TakeDamage(int32_t projectileTeamId) {
  View()->Rpc("RPCTakeDamage", RpcTarget::All, {projectileTeamId});
}

void TBCPlayerTank::RPCTakeDamage(int32_t projectileTeamId) {
  // Health starts at 1, so a single hit takes it to 0 and destroys the tank. Each client adds to
  // its own destroyed count, while only the owner respawns, since the cell is picked at random and
  // would differ between clients.
  _health -= 1;
  if (_health > 0) return;
  if (TBCTankManager* tanks = TBCTankManager::Instance()) tanks->IncDestroyedCount(TeamId());
  if (View()->IsMine()) Respawn(projectileTeamId);
}

GridPos TBCPlayerTank::ChooseRespawnCell(int32_t projectileTeamId) const {
  TBCFieldManager* field = TBCFieldManager::Instance();
  std::vector<GridPos> cells = field ? field->GetSpaceList(false) : std::vector<GridPos>{};
  if (cells.empty()) return GridPosition();  // nowhere free: back where it is
  engine::Vec3 from;
  TBCTankManager* tanks = TBCTankManager::Instance();
  // Distance is measured from the hitting team's first tank; without one, from this team's start
  // cell, and failing that from where the tank stands.
  if (TBCPlayerTank* hitter = tanks ? tanks->GetTank(projectileTeamId, 0) : nullptr)
    from = hitter->gameObject()->transform().Position();
  else if (const Start* start = StartOf(TeamId()))
    from = WorldOf(start->cell);
  else
    from = gameObject()->transform().Position();
  auto distance = [&](GridPos c) { return (WorldOf(c) - from).Length(); };
  // Farthest cells come first; equally distant ones keep the field's order.
  std::stable_sort(cells.begin(), cells.end(),
                   [&](GridPos a, GridPos b) { return distance(a) > distance(b); });
  // With three or more cells, one of the three farthest is picked at random, so the place cannot
  // be foreseen: distances 9, 8, 7 and 2 give any of the first three. With one or two cells the
  // farthest is taken.
  if (cells.size() > 2) {
    static thread_local std::mt19937 random{std::random_device{}()};
    std::shuffle(cells.begin(), cells.begin() + 3, random);
  }
  return cells.front();
}

void TBCPlayerTank::Respawn(int32_t projectileTeamId) {
  GridPos cell = ChooseRespawnCell(projectileTeamId);
  // The owner moves at once and sends the chosen cell; RespawnRPC therefore moves the tank only on
  // the other clients.
  ResetGridPosition(cell, 0);
  View()->Rpc("RespawnRPC", RpcTarget::All, {cell.x, cell.y, 0});
}

void TBCPlayerTank::RespawnRPC(GridPos cell, int32_t heading) {
  // The turret may belong to another player than the tank, so its own owner puts it on the new
  // cell.
  if (_turret && _turret->View() && _turret->View()->IsMine()) {
    engine::Log::Info("RespawnRPC:turret reset grid position " + std::to_string(cell.x) + " " +
                      std::to_string(cell.y) + " " + std::to_string(heading));
    _turret->ResetGridPosition(cell, heading);
  }
  if (!View()->IsMine()) ResetGridPosition(cell, heading);
  _health = 1;
  _shots = _maxNumberOfShots;
  RefreshShots();
}

void TBCPlayerTank::LateUpdate() {
  // The gunner's quarter turns show on the tank's turret part.
  if (_turret && _turretPart)
    _turretPart->transform().SetRotation(_turret->gameObject()->transform().Rotation());
  // The driver's camera follows only once its team's turret is attached.
  if (!_turret || !View() || !View()->IsMine()) return;
  if (engine::render::Camera* camera = TBCView::MainCamera(world())) {
    const engine::Transform& t = gameObject()->transform();
    TBCView::PlaceCamera(*camera, t.Position(), t.Forward(), t.EulerAngles(), TBCView::Current());
  }
}

void TBCPlayerTank::OnDestroy() {
  TBCTankBase::OnDestroy();
  // Both handlers capture this tank, so they must be disconnected before it goes, or a later event
  // would call into a destroyed object.
  _turretAdded.Disconnect();
  _panelHold.Disconnect();
  if (TBCTankManager* tanks = TBCTankManager::Instance()) tanks->RemoveTank(this);
}

}  // namespace tank_coop
