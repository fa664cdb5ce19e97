/*
 * Gathers an object's sprites, particles, labels, colliders and bodies into lists and switches
 * each list as a group, so that the object can be taken out of play and put back. Shared actions
 * come in pairs: the plain method runs its Exec half here and sends that name to the other
 * clients, whose handlers run the same half once the sender is known to own the view. Leaving the
 * field or touching a warp first turns collisions and motion off, then asks the game controller
 * for a respawn. The first collider's enabled flag therefore doubles as the mark of being in play.
 * Init has to fill the lists before a group switch can have an effect, so each entry point calls
 * it.
 */
#include "games/martial/world/MAR_ObjectBehavior.h"

#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/physics2d/BodyWorld2D.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldParticleSystem.h"
#include "engine/ui/Text.h"
#include "games/martial/core/MAR_Util.h"
#include "games/martial/world/MAR_GameController.h"
#include "games/martial/world/MAR_Stage.h"
#include "games/martial/world/MAR_StageObject.h"
#include "platform/realtime/NetworkView.h"
#include "platform/realtime/RoomClient.h"

namespace martial {
namespace {
constexpr double kDegToRad = 3.14159265358979323846 / 180;
}

void MAR_ObjectBehavior::OnInstantiated(platform::NetworkView& view) {
  _view = &view;
  Init();
  if (MAR_GameController* gc = MAR_GameController::Instance(); gc && stageObject)
    gc->AddStageContent(stageObject.Get());
  const auto& data = view.InstantiationData();
  if (!data.empty()) {
    // The first creation value is in hundredths, so 150 gives a uniform scale of 1.5. Without
    // creation data the object keeps the scale it has.
    float s = MAR_Util::FromHInt(data[0].AsInt(100));
    transform().SetLocalScale({s, s, s});
  }
}

void MAR_ObjectBehavior::Init() {
  if (!_view) _view = GetComponent<platform::NetworkView>();
  if (!stageObject) stageObject = GetComponent<MAR_StageObject>();
  // Stands before the _cached test so that an Init that found no view can still register the
  // handlers on a later call.
  RegisterRpcs();
  if (_cached) return;
  _cached = true;
  body = GetComponent<engine::physics2d::Rigidbody2D>();
  for (auto* s : gameObject()->GetComponentsInChildren<engine::render::SpriteRenderer>(true))
    srs.emplace_back(s);
  for (auto* p : gameObject()->GetComponentsInChildren<engine::render::WorldParticleSystem>(true))
    pss.emplace_back(p);
  for (auto* c : gameObject()->GetComponentsInChildren<engine::physics2d::Collider2D>(true))
    cds.emplace_back(c);
  for (auto* r : gameObject()->GetComponentsInChildren<engine::physics2d::Rigidbody2D>(true))
    rbs.emplace_back(r);
  for (auto* t : gameObject()->GetComponentsInChildren<engine::ui::Text>(true)) tms.emplace_back(t);
}

void MAR_ObjectBehavior::Awake() {
  Init();
  // The object starts held still; SetAllEnabledExec(true, ...) or a master switch sets its bodies
  // free.
  SetIsKinematic(true);
}

void MAR_ObjectBehavior::OnEnable() {
  Init();
  auto& bodies = engine::physics2d::BodyWorld2D::Of(world());
  // The object's own colliders must not push each other apart. The pairs are set again on each
  // enable, and a collider is never paired with itself.
  for (auto& c : cds)
    for (auto& d : cds)
      if (c && d && c.Get() != d.Get()) bodies.IgnoreCollision(*c, *d);
  platform::RoomBehaviour::OnEnable();
  if (MAR_Util* util = MAR_Util::Instance())
    _masterSwitch = util->OnMasterClientSwitchedListener.Connect(
        [this](const platform::RoomPlayer&) { OnMasterClientSwitched(); });
}

void MAR_ObjectBehavior::OnDisable() {
  // The listener captures this, so the connection lasts only while the object is enabled.
  _masterSwitch.Disconnect();
  platform::RoomBehaviour::OnDisable();
}

platform::NetworkView* MAR_ObjectBehavior::View() {
  if (!_view) _view = GetComponent<platform::NetworkView>();
  return _view.Get();
}

bool MAR_ObjectBehavior::IsMine() {
  if (!MAR_Util::IsPhoton()) return true;
  platform::NetworkView* view = View();
  // An online object without a view counts as local, just as everything does offline.
  return !view || view->IsMine();
}

int MAR_ObjectBehavior::GetOwnerActorNumber() {
  platform::NetworkView* view = MAR_Util::IsPhoton() ? View() : nullptr;
  if (!view) return MAR_Util::GetLocalActorNumber();
  // A room object follows the current master, so its owner number changes when the master does;
  // the view's own number is used only while no master is known.
  if (view->IsRoomObject()) {
    const platform::RoomPlayer* master = platform::RoomClient::Of(world()).MasterClient();
    return master ? master->actorNumber : view->OwnerActorNumber();
  }
  return view->OwnerActorNumber();
}

bool MAR_ObjectBehavior::IsKinematic() const {
  // Only the first body is asked. The setter writes all of them, so the answer holds for the group
  // as long as changes go through it.
  return !rbs.empty() && rbs[0] && rbs[0]->IsKinematic();
}

void MAR_ObjectBehavior::SetIsKinematic(bool on) {
  for (auto& r : rbs) {
    if (!r) continue;
    if (on) {
      // Both velocities are cleared so that the body neither drifts while kinematic nor takes up
      // its old motion when it is released.
      r->SetVelocity({0, 0});
      r->SetAngularVelocity(0);
    }
    r->SetIsKinematic(on);
  }
}

bool MAR_ObjectBehavior::IsCollisionEnabled() const {
  return !cds.empty() && cds[0] && cds[0]->Enabled();
}

void MAR_ObjectBehavior::SetIsCollisionEnabled(bool on) {
  for (auto& c : cds)
    if (c) c->SetEnabled(on);
}

bool MAR_ObjectBehavior::IsVisible() const { return !srs.empty() && srs[0] && srs[0]->Enabled(); }

void MAR_ObjectBehavior::SetIsVisible(bool on) {
  for (auto& s : srs)
    if (s) s->SetEnabled(on);
  for (auto& t : tms)
    if (t) t->SetEnabled(on);
  // Particle systems are played or stopped, where sprites and labels are merely enabled or
  // disabled.
  for (auto& p : pss) {
    if (!p) continue;
    if (on)
      p->Play();
    else
      p->Stop();
  }
}

void MAR_ObjectBehavior::SendOthers(const char* method, platform::RoomValue::Array args) {
  if (!MAR_Util::IsPhoton()) return;
  if (platform::NetworkView* view = View())
    view->Rpc(method, platform::RpcTarget::Others, std::move(args));
}

void MAR_ObjectBehavior::SetAllEnabled(bool on, bool warp) {
  // Runs here first, so the caller sees the new state at once and offline play needs no message.
  // The other clients accept it only from the owner.
  SetAllEnabledExec(on, warp);
  SendOthers("SetAllEnabledExec", {on, warp});
}

void MAR_ObjectBehavior::SetAllEnabledExec(bool on, bool warp) {
  SetIsVisible(on);
  SetIsCollisionEnabled(on);
  // Motion is the inverse of on: an object in play is dynamic, one out of play is kinematic. The
  // warp flag changes nothing here; MAR_Puppet's override uses it for its effects.
  SetIsKinematic(!on);
}

void MAR_ObjectBehavior::AddForce(int angle, int power, int gain, int particleId, int hx, int hy,
                                  uint8_t team) {
  AddForceExec(angle, power, gain, particleId, hx, hy, team);
  SendOthers("AddForceExec", {angle, power, gain, particleId, hx, hy, team});
}

void MAR_ObjectBehavior::AddForceExec(int angle, int power, int gain, int particleId, int hx,
                                      int hy, uint8_t team) {
  // Only the owner's body is pushed, while the effects below run on every client that gets the
  // call. Angle 90, power 50 and gain 300 give k = 0.5 x 300 = 150, a force of about (0, 150).
  if (IsMine() && body) {
    double a = angle * kDegToRad;
    float k = static_cast<float>(power) / 100 * static_cast<float>(gain);
    body->AddForce({static_cast<float>(std::cos(a)) * k, static_cast<float>(std::sin(a)) * k});
  }
  MAR_GameController* gc = MAR_GameController::Instance();
  // Placed after the push, so an impulse with no particle, or with no controller loaded, still
  // moves the body.
  if (!gc || particleId == MAR_GameController::ParticleId::None) return;
  engine::Vec2 at{MAR_Util::FromHInt(hx), MAR_Util::FromHInt(hy)};
  auto p = static_cast<float>(power);
  switch (particleId) {
    case MAR_GameController::ParticleId::Smoke: {
      // The swish sounds at the object itself, while the smoke appears at the given point. Power
      // 100 brings both sound values to 1.0; power 0 gives 0.6 and 0.4.
      engine::Vec3 own = transform().Position();
      gc->Play2DSE("Se_Swish", {own.x, own.y}, 0.6f + 0.004f * p, 0.4f + 0.006f * p);
      gc->InstantiateParticlePower(MAR_GameController::ParticleId::Smoke, at, p, 0);
      break;
    }
    case MAR_GameController::ParticleId::Damage:
      gc->Play2DSE("Se_Spike", at, 1.6f - 0.006f * p, 0.6f + 0.004f * p);
      gc->InstantiateParticlePower(MAR_GameController::ParticleId::Damage, at, p, 0);
      break;
    case MAR_GameController::ParticleId::Hit:
      // One of several hit sounds is picked on each client by itself, so clients may hear
      // different ones. This is the only case that passes the team on to the particle.
      gc->Play2DSE("Se_Hit" + std::to_string(MAR_Util::RandomRange(1, 3)), at, 1.2f - 0.006f * p,
                   0.6f + 0.004f * p);
      gc->InstantiateParticlePower(MAR_GameController::ParticleId::Hit, at, p, team);
      break;
    default:
      break;
  }
}

void MAR_ObjectBehavior::Respawn(int param, bool warp) {
  // Kept before the controller is asked, so that a new master can start the same respawn again if
  // the old one leaves during it.
  respawnParam = param;
  if (MAR_GameController* gc = MAR_GameController::Instance()) gc->Respawn(this, param, warp);
}

void MAR_ObjectBehavior::Destroy() {
  if (!MAR_Util::IsPhoton()) return engine::Destroy(gameObject());
  if (!IsMine()) return;
  auto& client = platform::RoomClient::Of(world());
  if (platform::NetworkView* view = View()) {
    // The buffered calls are removed by view id first, while the view still exists to supply it.
    client.RemoveRpcs(view->ViewId());
    client.Destroy(view);
  } else {
    engine::Destroy(gameObject());
  }
}

void MAR_ObjectBehavior::OnMasterClientSwitched() {
  if (!IsMine()) return;
  if (MAR_GameController* gc = MAR_GameController::Instance(); gc && gc->IsStageFreezing()) return;
  // The new owner picks up where the old one stopped: an object in play is set moving, and one out
  // of play repeats its last respawn. A respawnParam of -1 means none is pending, so nothing
  // happens.
  if (IsCollisionEnabled())
    SetIsKinematic(false);
  else if (respawnParam >= 0)
    Respawn(respawnParam, false);
}

void MAR_ObjectBehavior::OnTriggerEnter2D(engine::physics2d::Collider2D& other) {
  if (!IsCollisionEnabled()) return;
  auto* target = other.gameObject()->GetComponent<MAR_StageObject>();
  if (!target || target->objectId != MAR_StageObject::Warp) return;
  // Collisions go off before the respawn, so further contacts fail the test at the top and cannot
  // start a second one.
  SetIsCollisionEnabled(false);
  SetIsKinematic(true);
  Respawn(target->param, true);
}

void MAR_ObjectBehavior::OnTriggerExit2D(engine::physics2d::Collider2D& other) { FieldOut(other); }

void MAR_ObjectBehavior::FieldOut(engine::physics2d::Collider2D& area) {
  if (!area.CompareTag("FieldArea") || !IsCollisionEnabled()) return;
  SetIsCollisionEnabled(false);
  SetIsKinematic(true);
  auto* field = area.gameObject()->GetComponent<MAR_StageObject>();
  // An area without a stage object sends the object to group 0.
  Respawn(field ? field->param : 0, false);
}

void MAR_ObjectBehavior::RegisterOwnerRpc(
    const char* method, std::function<void(const platform::RoomValue::Array&)> handler) {
  platform::NetworkView* view = View();
  if (!view) return;
  // The handler outlives this call, so it keeps its own copy of the name for the log.
  std::string name = method;
  view->RegisterRpc(
      name, [this, name, handler = std::move(handler)](const platform::RoomValue::Array& args,
                                                       const platform::RpcInfo& info) {
        platform::NetworkView* v = View();
        if (!v || !v->IsOwnedBy(info.sender)) {
          engine::Log::Warning(name + " from actor " + std::to_string(info.sender) +
                               ", who does not own the object: dropped");
          return;
        }
        handler(args);
      });
}

void MAR_ObjectBehavior::RegisterRpcs() {
  // The flag is set only once a view exists; until then each Init tries again.
  if (_rpcsRegistered || !View()) return;
  _rpcsRegistered = true;
  RegisterOwnerRpc("SetAllEnabledExec", [this](const platform::RoomValue::Array& a) {
    if (a.size() < 2) return;
    const bool* on = a[0].Get<bool>();
    const bool* warp = a[1].Get<bool>();
    // A virtual call, so a puppet's copy also updates its bar and effects. Values that are not
    // both bool are ignored.
    if (on && warp) SetAllEnabledExec(*on, *warp);
  });
  RegisterOwnerRpc("AddForceExec", [this](const platform::RoomValue::Array& a) {
    if (a.size() < 7) return;
    // The team must arrive as a byte; any other type counts as team 0.
    const uint8_t* team = a[6].Get<uint8_t>();
    AddForceExec(a[0].AsInt(), a[1].AsInt(), a[2].AsInt(), a[3].AsInt(), a[4].AsInt(), a[5].AsInt(),
                 team ? *team : 0);
  });
}

}  // namespace martial
