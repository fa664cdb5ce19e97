#pragma once
#include <string>

#include "engine/Behaviour.h"
#include "engine/Math.h"

class b2Body;

namespace engine::physics2d {

// A 2D trigger box over its UI object's rectangle (it follows the rectangle's place, size and
// turn), with a tag. While enabled it overlaps the other boxes in Box2D; the handlers on both
// objects hear each overlap's start and end. Disabling it ends its overlaps.
class TriggerBox2D : public Behaviour {
 public:
  std::string tag;

  // The box's corners in world units, from the rectangle (or the node with none).
  void Corners(Vec2 out[4]) const;

  b2Body* _body = nullptr;  // owned by the world's Physics2D
  Vec2 _size;               // of the fixture now on the body

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

}  // namespace engine::physics2d
