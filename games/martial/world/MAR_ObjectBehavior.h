#pragma once
#include <cstdint>
#include <vector>

#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/physics2d/IContactHandler2D.h"
#include "platform/realtime/RoomBehaviour.h"
#include "platform/realtime/RoomValue.h"

namespace engine::physics2d {
class Collider2D;
class Rigidbody2D;
}  // namespace engine::physics2d
namespace engine::render {
class SpriteRenderer;
class WorldParticleSystem;
}  // namespace engine::render
namespace engine::ui {
class Text;
}  // namespace engine::ui
namespace platform {
class NetworkView;
struct RpcInfo;
}  // namespace platform

namespace martial {

class MAR_StageObject;

// Base of every martial object that moves under 2D physics and exists once per room: the
// master owns it and every client holds a copy. Enabling, impulses with their effects and
// respawns travel as remote calls on the object; offline every object is owned and local.
class MAR_ObjectBehavior : public platform::RoomBehaviour,
                           public engine::physics2d::IContactHandler2D {
 public:
  engine::Ref<engine::physics2d::Rigidbody2D> body;
  engine::Ref<MAR_StageObject> stageObject;
  int respawnParam = -1;
  std::vector<engine::Ref<engine::render::SpriteRenderer>> srs;
  std::vector<engine::Ref<engine::render::WorldParticleSystem>> pss;
  std::vector<engine::Ref<engine::physics2d::Collider2D>> cds;
  std::vector<engine::Ref<engine::physics2d::Rigidbody2D>> rbs;
  // The object's world labels (MAR_WorldLabel): they show and hide with its sprites.
  std::vector<engine::Ref<engine::ui::Text>> tms;

  // The room service made the object here: register it on the stage, take the scale it came
  // with (hundredths, the first creation value).
  void OnInstantiated(platform::NetworkView& view) override;
  // Fills the caches once.
  virtual void Init();

  bool IsMine();
  int GetOwnerActorNumber();
  platform::NetworkView* View();

  bool IsKinematic() const;
  void SetIsKinematic(bool on);
  bool IsCollisionEnabled() const;
  void SetIsCollisionEnabled(bool on);
  bool IsVisible() const;
  void SetIsVisible(bool on);

  void SetAllEnabled(bool on, bool warp);
  virtual void SetAllEnabledExec(bool on, bool warp);
  // An impulse of (cos, sin)(angle) x power / 100 x gain on the owner, with its sound and
  // particle on every client at (hx, hy) hundredths.
  void AddForce(int angle, int power, int gain, int particleId, int hx, int hy, uint8_t team);
  void AddForceExec(int angle, int power, int gain, int particleId, int hx, int hy, uint8_t team);
  virtual void Respawn(int param, bool warp);
  void ResetRespawnParam() { respawnParam = -1; }
  // A shooter's hit charges a prop with its team (props override).
  virtual void ChargeByTeam(uint8_t team) {}
  // A dying puppet's owner throws a held item back into play at angle from point (items
  // override).
  virtual void Drop(int angle, engine::Vec2 point) {}
  // The owner's respawn move has ended (the puppet tells every client).
  virtual void Respawned() {}
  // Offline destroys the object; online only the owner's call acts, for every client.
  virtual void Destroy();
  // Reached through the match's master-switch event, after the room layer has settled it; the
  // room callback of the same name stays the base's.
  using platform::RoomBehaviour::OnMasterClientSwitched;
  void OnMasterClientSwitched();

  void OnTriggerEnter2D(engine::physics2d::Collider2D& other) override;
  void OnTriggerExit2D(engine::physics2d::Collider2D& other) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // Registers a remote call that runs only when its sender owns the view; others are logged
  // and dropped.
  void RegisterOwnerRpc(const char* method,
                        std::function<void(const platform::RoomValue::Array&)> handler);
  // Sends a remote call to every other client when online.
  void SendOthers(const char* method, platform::RoomValue::Array args);
  // The base's field-out: off at once, the owner's respawn to the area's group.
  void FieldOut(engine::physics2d::Collider2D& area);

 private:
  void RegisterRpcs();

  engine::Ref<platform::NetworkView> _view;
  bool _cached = false;
  bool _rpcsRegistered = false;
  engine::Connection _masterSwitch;
};

}  // namespace martial
