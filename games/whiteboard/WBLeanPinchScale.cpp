/*
 * Turns finger pinches and wheel notches into a scale factor about a screen point and applies it
 * to the transform. Update gathers the input and calls Step every frame, even with a factor of 1,
 * because Step also pays out the movement left over from earlier zooms.
 */
#include "games/whiteboard/WBLeanPinchScale.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace whiteboard {

void WBLeanPinchScale::Update() {
  auto fingers = Use.Update(world());
  const float notches = engine::input::Touches::Of(world()).ScrollDelta().y;
  float factor = engine::input::PinchScale::Factor(fingers, WheelSensitivity, notches);
  engine::Vec2 center =
      fingers.empty() ? engine::Vec2{} : engine::input::PinchScale::ScreenCenter(fingers);
  // With no finger down the wheel zooms about the mouse pointer.
  if (fingers.empty()) {
    if (const auto* mouse = engine::ui::EventSystem::Of(world()).GetPointerEventData(0))
      center = mouse->position;
  }
  Step(factor, center, static_cast<float>(engine::Time::deltaTime()));
}

void WBLeanPinchScale::Step(float factor, engine::Vec2 screenCenter, float deltaTime) {
  auto& tr = transform();
  const engine::Vec3 start = tr.LocalPosition();
  if (factor != 1) {
    factor = std::pow(factor, Sensitivity);
    const engine::Vec3 oldScale = tr.LocalScale();
    engine::Vec3 scale{oldScale.x * factor, oldScale.y * factor, oldScale.z * factor};
    if (ScaleClamp) {
      scale.x = std::clamp(scale.x, ScaleMin.x, ScaleMax.x);
      scale.y = std::clamp(scale.y, ScaleMin.y, ScaleMax.y);
      scale.z = std::clamp(scale.z, ScaleMin.z, ScaleMax.z);
    }
    tr.SetLocalScale(scale);
    // The division below needs a nonzero old scale.
    if (Relative && oldScale.x != 0 && oldScale.y != 0) {
      // The point under the pinch's centre stays under it.
      engine::Vec2 pivot{start.x, start.y};
      const auto* parent = gameObject()->Parent();
      const auto* parentRect = parent ? engine::ui::RectTransform::Of(parent) : nullptr;
      engine::Vec2 local;
      if (parentRect && engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(
                            *parentRect, screenCenter, nullptr, local))
        pivot = local;
      // Uses the clamped scale, so a zoom held at its limit gives a ratio of 1 and no shift. For a
      // scale going from 1 to 2 with the pivot at x = 100 and the start at x = 40, the target is
      // 100 + (40 - 100) * 2 = -20, which adds -60 to the remaining move.
      const float fx = scale.x / oldScale.x, fy = scale.y / oldScale.y;
      const engine::Vec3 moved{pivot.x + (start.x - pivot.x) * fx,
                               pivot.y + (start.y - pivot.y) * fy, start.z};
      _remaining += moved - start;
    }
  }
  // The position moves by exactly what leaves _remaining: with 60 left and a share of 0.25, it
  // moves 15 and keeps 45.
  const engine::Vec3 before = _remaining;
  const float share = engine::input::PinchScale::DampenFactor(Damping, deltaTime);
  _remaining = {before.x * (1 - share), before.y * (1 - share), before.z * (1 - share)};
  tr.SetLocalPosition(start + before - _remaining);
}

}  // namespace whiteboard
