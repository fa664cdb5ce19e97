#pragma once
#include <vector>

#include "engine/Object.h"
#include "engine/physics2d/IContactHandler2D.h"
#include "games/martial/world/MAR_StageObject.h"

namespace engine::physics2d {
class BoxCollider2D;
}

namespace martial {

class MAR_Puppet;

// A spike strip every client builds from the layout: its trigger covers the strip, and a solid
// box sits on its upper part. A puppet that touches the box is hurt once, and again only after
// it has left the trigger.
class MAR_Spike : public MAR_StageObject, public engine::physics2d::IContactHandler2D {
 public:
  // The bottom of the strip that has no solid body.
  static constexpr float OpenBottom = 0.5f;

  std::vector<engine::Ref<MAR_Puppet>> puppetList;
  engine::Ref<engine::physics2d::BoxCollider2D> solid;

  void Reset(const MAR_StageObjectData& data, bool testMode) override;
  void OnCollisionEnter2D(const engine::physics2d::Collision2D& collision) override;
  void OnTriggerExit2D(engine::physics2d::Collider2D& other) override;
};

}  // namespace martial
