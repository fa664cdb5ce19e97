#pragma once
#include <cstdint>

#include "engine/Math.h"
#include "engine/Object.h"
#include "games/martial/world/MAR_ObjectBehavior.h"

namespace engine::render {
class SpriteRenderer;
}

namespace martial {

class MAR_GameController;

// A box or barrel, and the base of the bomb and the spike ball: a hitter's strike charges it with
// the striker's team, and a charged prop that flies into a puppet of another team hurts and pushes
// it, then turns neutral on every client. Only the owner decides strikes and discharges.
class MAR_Prop : public MAR_ObjectBehavior {
 public:
  static constexpr float DischargeSpeed = 3;
  static constexpr engine::Color NeutralColor{0.5f, 0.5f, 0.5f, 1};

  engine::Ref<MAR_GameController> gameController;
  engine::Ref<engine::render::SpriteRenderer> spriteRenderer;

  void OnInstantiated(platform::NetworkView& view) override;
  void ChargeByTeam(uint8_t team) override { Reset(team); }

  void Reset(uint8_t team);
  virtual void ResetExec(uint8_t team);
  uint8_t Team() const { return _team; }
  // The team's colour with every channel (alpha too) at 80 %, or grey for none.
  engine::Color ChargedColor(uint8_t team) const;

  void OnCollisionEnter2D(const engine::physics2d::Collision2D& collision) override;

 protected:
  void Awake() override;
  void Update() override;
  // Registers the prop's own owner-only calls once the view is known.
  virtual void RegisterPropRpcs();

  uint8_t _team = 0;

 private:
  bool _propRpcs = false;
};

}  // namespace martial
