#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "games/martial/world/MAR_ObjectBehavior.h"
#include "platform/realtime/RoomValue.h"

namespace engine::render {
class SpriteMask;
class SpriteRenderer;
}  // namespace engine::render

namespace martial {

class MAR_GameController;
class MAR_HpBar;
class MAR_PuppetLimb;
class MAR_Role;

// A puppet of one role: a body with four stretchable limbs in limb-id order. Limb shots start
// on the shooter's client; hits, damage and field-outs are decided by the owner (the master)
// and replayed on every client.
class MAR_Puppet : public MAR_ObjectBehavior {
 public:
  static constexpr int MaxHp = 200;
  static constexpr int ExplosionDamage = 200;
  static constexpr int FieldOutDamage = 80;
  static constexpr int KickPunchDamage = 70;
  static constexpr int SpikeBallDamage = 60;
  static constexpr int PropDamage = 50;
  static constexpr int SpikeDamage = 40;
  static constexpr float BlinkInterval = 0.1f;
  static constexpr int BlinkCount = 5;

  engine::Ref<engine::render::SpriteRenderer> icon;
  engine::Ref<engine::render::SpriteMask> iconMask;
  std::array<engine::Ref<MAR_PuppetLimb>, 4> limbList;
  MAR_Role* role = nullptr;
  engine::Ref<MAR_HpBar> uihp;
  int deadCnt = 0;
  // The items the puppet holds, in the order collected.
  std::vector<engine::Ref<MAR_ObjectBehavior>> itemList;

  void OnInstantiated(platform::NetworkView& view) override;
  // Four limb start angles and the role index. A role index that names no role leaves the
  // puppet uninitialised (logged).
  void Init(const platform::RoomValue::Array& data);
  using MAR_ObjectBehavior::Init;
  bool IsInitialised() const { return role != nullptr; }

  void LimbShoot(uint8_t limbId, int angle, int power);
  void LimbShootExec(uint8_t limbId, int angle, int power);
  void Damage(int power);
  void DamageExec(int power);
  void DamageBySpike(engine::Vec2 contactPoint);
  void Dead(int param);
  void FieldOutExec(int param);
  void Respawn(int param, bool warp) override;
  void Respawned() override;
  void RespawnedExec();
  void SetAllEnabledExec(bool on, bool warp) override;
  void SetUIHpActive(bool on);
  // Takes an item on every client: a clock adds time, a star is held (a big star wins).
  void AddItem(MAR_ObjectBehavior* item);
  // The held items' worth: shown here at once for the own puppet, saved by the owner.
  void EnqueueEarn();
  void UpdateEarn(int earn, float duration);
  // Sets the bar at once from the room's "php" of the role, as the master last wrote it; a role
  // without a value keeps its bar.
  void SetHp();
  float GetHp() const;
  MAR_PuppetLimb* GetLimb(uint8_t limbId) const;
  int DeadCount() const { return deadCnt; }

  void OnTriggerEnter2D(engine::physics2d::Collider2D& other) override;
  void OnTriggerExit2D(engine::physics2d::Collider2D& other) override;

 protected:
  void Awake() override;

 private:
  void RegisterPuppetRpcs();
  void Blink();
  void AfterDeath();
  void DropItems();
  void PlayAtSelf(const char* sound);

  int _respawnAfterDeath = 0;
  bool _puppetRpcs = false;
};

}  // namespace martial
