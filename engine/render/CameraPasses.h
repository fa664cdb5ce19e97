#pragma once
#include "engine/Event.h"
#include "engine/Math.h"

namespace engine::render {

class Camera;
class DrawList;

// Layers that draw into a camera's list between its 2D world layer and its canvases (the 3D
// layer joins here). One per world: world.Service<CameraPasses>().
struct CameraPasses {
  // (camera, pixel size of its target, the list being built)
  Event<const Camera&, Vec2, DrawList&> passes;
  // Drawn after the clear and before the 2D world layer (a sky).
  Event<const Camera&, Vec2, DrawList&> backgrounds;
};

}  // namespace engine::render
