/*
 * Stretches one limb and lets it shrink back, moving the hitter and the visible mask to match.
 * stretchPower drives both: Shoot raises it, Update lowers it and Reset clears it. Init picks the
 * range but places nothing, so Reset is what sets the starting pose.
 */
#include "games/martial/world/MAR_PuppetLimb.h"

#include <algorithm>

#include "engine/Time.h"
#include "games/martial/core/MAR_Util.h"
#include "games/martial/world/MAR_Puppet.h"
#include "games/martial/world/MAR_PuppetHandFoot.h"

namespace martial {

void MAR_PuppetLimb::Init(MAR_Puppet* puppet, uint8_t limbId, uint8_t team) {
  _puppet = puppet;
  bool hand = limbId <= 1;
  stretchMin = hand ? HandStretchMin : FootStretchMin;
  stretchMax = hand ? HandStretchMax : FootStretchMax;
  cx = limbId % 2 == 0 ? -1 : 1;
  if (handFoot) handFoot->Init(puppet, team);
}

void MAR_PuppetLimb::UpdateHandFootPosition() {
  // A hand at stretchPower 50 gets 0.7 + 0.5 * (1.7 - 0.7) = 1.2 units.
  float length = stretchMin + stretchPower / 100 * (stretchMax - stretchMin);
  if (handFoot) {
    engine::Vec3 p = handFoot->transform().LocalPosition();
    handFoot->transform().SetLocalPosition({length * static_cast<float>(cx), p.y, p.z});
  }
  if (mask) {
    engine::Vec3 s = mask->transform().LocalScale();
    mask->transform().SetLocalScale({length, s.y, s.z});
  }
}

void MAR_PuppetLimb::Reset(int angle) {
  stretchPower = 0;
  UpdateHandFootPosition();
  transform().SetLocalEulerAngles({0, 0, static_cast<float>(angle)});
}

void MAR_PuppetLimb::Shoot(int angle, int power) {
  transform().SetLocalEulerAngles({0, 0, static_cast<float>(angle)});
  if (!(stretchPower < static_cast<float>(power)) || !handFoot) return;
  engine::Vec3 from = transform().Position(), to = handFoot->transform().Position();
  // Measured between world positions, so the body's own rotation is included in the direction of
  // the hit.
  int shotAngle = MAR_Util::GetAngle({from.x, from.y}, {to.x, to.y});
  // The hitter gets just the gain: at stretch 30 a press of 80 arms it with 50.
  handFoot->Shoot(shotAngle, static_cast<float>(power) - stretchPower);
  stretchPower = static_cast<float>(power);
}

void MAR_PuppetLimb::Update() {
  if (stretchPower <= 0) return;
  stretchPower = std::max(
      0.0f, stretchPower - StretchDownSpeed * static_cast<float>(engine::Time::deltaTime()));
  UpdateHandFootPosition();
}

}  // namespace martial
