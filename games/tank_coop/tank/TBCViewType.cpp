/*
 * Keeps the chosen view type as a service of the current world and turns it into a camera pose.
 * Current and Set reach the same service entry, while PlaceCamera uses only the view it is handed.
 */
#include "games/tank_coop/tank/TBCViewType.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "frame/scenes/MainCamera.h"

namespace tank_coop {
namespace {
struct CurrentView {
  TBCViewType view = TBCViewType::ThirdPersonView;
};
}  // namespace

TBCViewType TBCView::Current() { return engine::World::Current().Service<CurrentView>().view; }

void TBCView::Set(TBCViewType view) { engine::World::Current().Service<CurrentView>().view = view; }

void TBCView::PlaceCamera(engine::render::Camera& camera, engine::Vec3 p, engine::Vec3 forward,
                          engine::Vec3 euler, TBCViewType view) {
  engine::Transform& t = camera.gameObject()->transform();
  switch (view) {
    case TBCViewType::FirstPersonView:
      t.SetPosition(p + engine::Vec3{0, 0.5f, 0});
      t.SetEulerAngles(euler);
      break;
    case TBCViewType::ThirdPersonView:
      // Two units behind and one above; the pitch is dropped, so the camera stays level when the
      // steering object tilts.
      t.SetPosition(p - forward * 2.0f + engine::Vec3{0, 1, 0});
      t.SetEulerAngles({0, euler.y, euler.z});
      break;
    case TBCViewType::BirdsEyeView:
      t.SetPosition(p - forward * 8.0f + engine::Vec3{0, 8, 0});
      t.SetEulerAngles({30, euler.y, euler.z});
      break;
    case TBCViewType::TopView:
      t.SetPosition(p + engine::Vec3{0, 15, 0});
      // The fixed yaw keeps the picture from turning with the tank.
      t.SetEulerAngles({90, 0, 0});
      break;
  }
}

engine::render::Camera* TBCView::MainCamera(engine::World& world) { return FindMainCamera(world); }

}  // namespace tank_coop
