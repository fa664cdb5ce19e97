#pragma once
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace martial {

class MAR_Puppet;
class MAR_PuppetHandFoot;

// One stretchable limb: a press turns it and, when stronger than its stretch, shoots its
// hitter out; the stretch then falls back at StretchDownSpeed.
class MAR_PuppetLimb : public engine::Behaviour {
 public:
  static constexpr float StretchDownSpeed = 100;
  static constexpr float HandStretchMin = 0.7f;
  static constexpr float HandStretchMax = 1.7f;
  static constexpr float FootStretchMin = 0.7f;
  static constexpr float FootStretchMax = 1.36f;

  engine::Ref<MAR_PuppetHandFoot> handFoot;
  // The visible limb: its local x scale is the limb's length.
  engine::Ref<engine::GameObject> mask;
  float stretchPower = 0;
  float stretchMin = HandStretchMin, stretchMax = HandStretchMax;
  int cx = -1;

  void Init(MAR_Puppet* puppet, uint8_t limbId, uint8_t team);
  void Shoot(int angle, int power);
  void Reset(int angle);
  void UpdateHandFootPosition();
  MAR_Puppet* Puppet() const { return _puppet.Get(); }

 protected:
  void Update() override;

 private:
  engine::Ref<MAR_Puppet> _puppet;
};

}  // namespace martial
