#pragma once
#include "engine/Behaviour.h"
#include "engine/Event.h"

namespace engine::physics3d {

// On a camera: pointer events that meet no UI element go to the nearest enabled collider
// under the pointer, on the layers of the camera's culling mask and of `eventMask`; press,
// release and click then bubble up from the collider's node as on a canvas.
class PhysicsRaycaster : public Behaviour {
 public:
  int eventMask = ~0;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Connection _raycaster;
};

}  // namespace engine::physics3d
