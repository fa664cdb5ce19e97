/*
 * Offers the event system the nearest collider under the pointer, found by a ray from the camera
 * on the same object.
 */
#include "engine/physics3d/PhysicsRaycaster.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"

namespace engine::physics3d {

void PhysicsRaycaster::OnEnable() {
  _raycaster = ui::EventSystem::Of(world()).AddRaycaster(
      [this](Vec2 screen, std::vector<ui::RaycastResult>& out) {
        auto* camera = GetComponent<render::Camera>();
        // A camera drawing to a texture is left out.
        if (!camera || !camera->IsActiveAndEnabled() || camera->targetTexture) return;
        RaycastHit hit;
        // A layer must be in both masks: 6 and 3 leave 2. Nothing beyond the far plane is hit.
        if (!Physics::Of(world()).Raycast(camera->ScreenPointToRay(screen), hit,
                                          camera->farClipPlane, camera->cullingMask & eventMask))
          return;
        ui::RaycastResult r;
        r.gameObject = hit.collider->gameObject();
        r.camera = camera;
        r.screenPosition = screen;
        r.worldPosition = hit.point;
        r.distance = hit.distance;
        out.push_back(r);
      });
}

// The callback holds `this`, so it must not stay registered after the component is gone.
void PhysicsRaycaster::OnDisable() { _raycaster.Disconnect(); }

}  // namespace engine::physics3d
