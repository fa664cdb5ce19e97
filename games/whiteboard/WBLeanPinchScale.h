#pragma once
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/input/PinchScale.h"

namespace whiteboard {

// Zooms the board with two fingers (or the mouse wheel): the local scale follows the pinch,
// clamped per axis, about the pinch's centre, and the move this causes is eased in by damping.
class WBLeanPinchScale : public engine::Behaviour {
 public:
  engine::input::FingerFilter Use;
  float Sensitivity = 1;
  bool Relative = true;
  float Damping = 10;  // per second; negative moves at once
  float WheelSensitivity = 0.1f;
  bool ScaleClamp = true;
  engine::Vec3 ScaleMin{1, 1, 1};
  engine::Vec3 ScaleMax{4, 4, 4};

  // One frame's pinch by `factor` about a screen point.
  void Step(float factor, engine::Vec2 screenCenter, float deltaTime);
  engine::Vec3 RemainingTranslation() const { return _remaining; }

 protected:
  void Update() override;

 private:
  engine::Vec3 _remaining;
};

}  // namespace whiteboard
