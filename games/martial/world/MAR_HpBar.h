#pragma once
#include <cstdint>

#include "engine/Behaviour.h"

namespace martial {

class MAR_Puppet;

// The hit-point and earn bar that floats over a puppet (the HUD's MAR_UIHp). It holds the
// puppet's hit points, clamped to 0..max, and stages each change as the room's "php" + role.
class MAR_HpBar : public engine::Behaviour {
 public:
  // Starts full at hp with no earn; the fill shows the team's pattern.
  virtual void Init(MAR_Puppet* puppet, int hp, uint8_t team) = 0;
  // Saved to the room and animated when duration > 0, set at once otherwise.
  virtual void SetHp(float hp, float duration) = 0;
  virtual void Damage(int damage) = 0;
  virtual void UpdateEarn(int earn, float duration) = 0;
  virtual float GetHp() const = 0;
  virtual int GetEarnNum() const = 0;
  // Shown or hidden; a shown bar is first moved over its puppet.
  virtual void SetActive(bool on) = 0;
};

}  // namespace martial
