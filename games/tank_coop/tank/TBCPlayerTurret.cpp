/*
 * Runs a team's turret: it joins the team through RPCInit, pairs with the team's tank and passes
 * the fire button on to it. Init, on the creator's client, connects the panel and sends the team
 * to every client; each of them then lists the turret in the tank manager and attaches a tank
 * already there or the next fitting one added.
 */
#include "games/tank_coop/tank/TBCPlayerTurret.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/Camera.h"
#include "games/tank_coop/field/TBCTankManager.h"
#include "games/tank_coop/tank/TBCControllPanel.h"
#include "games/tank_coop/tank/TBCPlayerTank.h"
#include "games/tank_coop/tank/TBCSender.h"
#include "games/tank_coop/tank/TBCViewType.h"
#include "platform/realtime/NetworkView.h"

namespace tank_coop {


void TBCPlayerTurret::Awake() {
  TBCSender::RegisterTeamInit(gameObject(), [this](int32_t teamId) { RPCInit(teamId); });
}

void TBCPlayerTurret::Init(int32_t teamId, AttachListener onAttach, bool controllable) {
  _onAttach = std::move(onAttach);
  _controllable = controllable;
  View()->Rpc("RPCInit", platform::RpcTarget::All, {teamId});
  TBCControllPanel* panel = TBCControllPanel::Instance();
  if (!panel) return;
  // When one player operates both, the tank forwards held buttons and chooses the panel mode, so
  // only the fire button is connected here.
  if (controllable) {
    panel->Init(TBCControllPanel::Mode::Turret);
    _panelHold = panel->OnHoldButton.Connect([this](ControllType type) { OnHoldButton(type); });
  }
  _panelShot = panel->OnClickShotButton.Connect([this] { OnClickShot(); });
}

void TBCPlayerTurret::RPCInit(int32_t teamId) {
  SetTeamId(teamId);
  TBCTankManager* tanks = TBCTankManager::Instance();
  if (!tanks) return;
  tanks->AddTurret(teamId, this);
  if (!_tank) AttachTank(tanks->GetTank(teamId, 0));
  _tankAdded = tanks->UpdateTankListListener.Connect([this](TBCPlayerTank* t, bool added) {
    if (added && !_tank) AttachTank(t);
  });
}

void TBCPlayerTurret::AttachTank(TBCPlayerTank* tank) {
  if (!tank || tank->TeamId() != TeamId() || _tank) return;
  // Set before AttachTurret below, whose call back into this method then returns at the check
  // above.
  _tank = tank;
  if (const Start* start = StartOf(TeamId())) ResetGridPosition(start->cell, start->heading);
  // If the turret began the pairing, the tank does not yet refer to it when this listener runs.
  if (_onAttach) _onAttach(tank);
  engine::Log::Info("attach tank!");
  tank->AttachTurret(this);
}

void TBCPlayerTurret::LateUpdate() {
  // Only a gunner's own turret moves the camera, which sits at the tank's position but looks along
  // the turret's heading.
  if (!_tank || !_controllable || !View() || !View()->IsMine()) return;
  if (engine::render::Camera* camera = TBCView::MainCamera(world())) {
    const engine::Transform& t = gameObject()->transform();
    TBCView::PlaceCamera(*camera, _tank->gameObject()->transform().Position(), t.Forward(),
                         t.EulerAngles(), TBCView::Current());
  }
}

void TBCPlayerTurret::OnClickShot() {
  // Other clients' copies and a turret without a tank ignore the button.
  if (View() && View()->IsMine() && _tank) _tank->Shot();
}

void TBCPlayerTurret::OnDestroy() {
  TBCTankBase::OnDestroy();
  _tankAdded.Disconnect();
  _panelHold.Disconnect();
  _panelShot.Disconnect();
  if (TBCTankManager* tanks = TBCTankManager::Instance()) tanks->RemoveTurret(this);
}

}  // namespace tank_coop
