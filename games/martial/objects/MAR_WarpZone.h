#pragma once
#include "engine/Object.h"
#include "games/martial/world/MAR_StageObject.h"

namespace engine {
class GameObject;
}
namespace engine::render {
class SpriteRenderer;
}

namespace martial {

// The animated marker over a warp area or over the respawn area a warp leads to: stripes that
// scroll down endlessly inside the zone's mask.
class MAR_WarpZone : public MAR_StageObject {
 public:
  static constexpr float ScrollSpeed = 1;

  engine::Ref<engine::render::SpriteRenderer> pattern;
  engine::Ref<engine::GameObject> mask;

  // Sizes the mask and the pattern from the record, without the base piece's steps.
  void Reset(const MAR_StageObjectData& data, bool testMode) override;

 protected:
  void Update() override;
};

}  // namespace martial
