#pragma once

namespace engine::physics2d {

class TriggerBox2D;

// Behaviours on a trigger box's object that hear of other boxes starting and ending to
// overlap it, in the order the overlaps changed, after the physics step.
class ITriggerHandler2D {
 public:
  virtual ~ITriggerHandler2D() = default;
  virtual void OnTriggerEnter2D(TriggerBox2D& other) {}
  virtual void OnTriggerExit2D(TriggerBox2D& other) {}
};

}  // namespace engine::physics2d
