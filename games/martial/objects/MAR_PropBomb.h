#pragma once
#include "engine/Object.h"
#include "engine/Tween.h"
#include "games/martial/objects/MAR_Prop.h"

namespace engine {
class GameObject;
}
namespace engine::render {
class SpriteRenderer;
class WorldParticleSystem;
}  // namespace engine::render

namespace martial {

// A bomb: a strike or a blast lights a fuse of TimeLimit seconds (once: a burning fuse keeps its
// time); the owner explodes it when the fuse runs out, and every client plays the blast, which
// switches the bomb off until it respawns unlit. It never holds a charge.
class MAR_PropBomb : public MAR_Prop {
 public:
  static constexpr float TimeLimit = 3;
  static constexpr engine::Color BurningColor{1, 0, 0, 1};

  engine::Ref<engine::render::WorldParticleSystem> particleIgnition;
  engine::Ref<engine::render::SpriteRenderer> circle;
  float time = 0;

  bool IsBurning() const;
  void ResetExec(uint8_t team) override;
  void SetAllEnabledExec(bool on, bool warp) override;
  void Destroy() override;
  void ExplosionExec();

 protected:
  void Update() override;
  void RegisterPropRpcs() override;

 private:
  void StopBlink();

  engine::Tween _blink;
  bool _bombRpcs = false;
};

}  // namespace martial
