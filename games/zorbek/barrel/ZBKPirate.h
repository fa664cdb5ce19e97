#pragma once
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/physics3d/Rigidbody.h"

namespace zorbek {

// The figure in the barrel's top: kinematic on its anchor until it pops, then on its own
// physics.
class ZBKPirate : public engine::Behaviour {
 public:
  static constexpr float Mass = 1;

  // Remembers the anchor and the figure's body, then puts the figure on the anchor.
  void Init(engine::GameObject* parent);
  void Reset();
  void Popup(engine::Vec3 force, engine::Vec3 torque);
  // Under `tmp`, keeping the world pose.
  void BreakParent(engine::GameObject* tmp);
  engine::Routine ShakeCo(float distance, int count, float dulation);

  engine::physics3d::Rigidbody* Body() const { return _rigidbody.Get(); }

 private:
  engine::Ref<engine::physics3d::Rigidbody> _rigidbody;
  engine::Ref<engine::GameObject> _parent;
};

}  // namespace zorbek
