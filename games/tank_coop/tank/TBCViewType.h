#pragma once
#include <cstdint>

#include "engine/Math.h"

namespace engine {
class World;
namespace render {
class Camera;
}
}  // namespace engine

namespace tank_coop {

enum class TBCViewType : int32_t {
  FirstPersonView = 0,
  ThirdPersonView = 1,
  BirdsEyeView = 2,
  TopView = 3,
};

// The game's one view type, and where the steering client's main camera stands for it.
struct TBCView {
  static TBCViewType Current();
  static void Set(TBCViewType view);
  // p: the tank's position; forward and euler: the steering object's.
  static void PlaceCamera(engine::render::Camera& camera, engine::Vec3 p, engine::Vec3 forward,
                          engine::Vec3 euler, TBCViewType view);
  // The world's main camera, when this client steers `forOwned` (null otherwise).
  static engine::render::Camera* MainCamera(engine::World& world);
};

}  // namespace tank_coop
