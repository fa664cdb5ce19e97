#pragma once
#include <vector>

#include "engine/Behaviour.h"
#include "engine/physics2d/IContactHandler2D.h"

namespace martial {

class MAR_StageObject;

// The blast on a bomb's explosion effect, on every client where the effect appears: for
// ActiveTimeLimit seconds each object its trigger reaches is hit once: a puppet dies (on its
// owner), props and items are thrown away from the centre, and an unlit bomb is lit.
class MAR_Explosion : public engine::Behaviour, public engine::physics2d::IContactHandler2D {
 public:
  static constexpr float ActiveTimeLimit = 0.1f;

  float activeTime = 0;
  std::vector<const void*> collisionList;
  std::vector<const void*> stageObjectList;

  void OnTriggerEnter2D(engine::physics2d::Collider2D& other) override;

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace martial
