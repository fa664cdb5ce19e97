#pragma once
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace martial {

class MAR_UIGame;

// The desktop's shortcut for the limb arcs: Q, E, Z and C press the own left hand, right hand,
// left foot and right foot toward the mouse pointer. The pointer's direction from the own
// puppet on screen gives the angle and its distance the power, through the arc's own press, so
// the arc's rules (only own limbs, the press interval) hold as for a finger.
class MAR_UILimbKeys : public engine::Behaviour {
 public:
  // The pointer this far from the puppet, as a share of the screen's height, fires at full power.
  static constexpr float FullPowerReach = 0.35f;

  // The limb a letter presses, or none.
  static std::optional<uint8_t> LimbOfKey(char letter);
  // The point of an arc of `radius` (its corner at zeroPos) for a pointer at `offset` pixels
  // from the puppet on a screen `screenHeight` high: the direction turned into the limb's
  // quarter, the distance scaled from the arc's inner to its outer edge.
  static engine::Vec2 ArcPoint(uint8_t limbId, engine::Vec2 zeroPos, float radius,
                               engine::Vec2 offset, float screenHeight);
  // Presses the limb's arc toward the pointer; false when the arc ignored it.
  bool PressToward(uint8_t limbId, engine::Vec2 pointer);

  engine::Ref<MAR_UIGame> hud;
  // The own puppet's screen point; the game controller's puppet through the main camera
  // without it.
  std::function<std::optional<engine::Vec2>()> ownPuppetScreenPoint;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::optional<engine::Vec2> OwnPuppetScreenPoint() const;
  engine::Connection _keys;
};

}  // namespace martial
