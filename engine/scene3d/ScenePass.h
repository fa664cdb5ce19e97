#pragma once
#include <memory>
#include <vector>

#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/scene3d/DepthRaster.h"
#include "engine/scene3d/ScreenTriangle.h"

namespace engine {
class World;
}
namespace engine::render {
class Camera;
class DrawList;
}  // namespace engine::render

namespace engine::scene3d {

// The 3D pass of one world: for each perspective camera, between its 2D layer and its
// canvases, the meshes and particles on its culling mask are lit, back faces culled, clipped
// to the near and far planes, projected and ordered far to near. They are then submitted as
// coloured triangles in that order (Painter) or rasterised with a depth buffer into a picture
// drawn as one quad (DepthBuffer, the default: faces that cut through each other need it).
class ScenePass {
 public:
  enum class Order { Painter, DepthBuffer };

  // The world's pass, joined to its renderer on first use.
  static ScenePass& Of(World& world);

  Order order = Order::DepthBuffer;

  // What `camera` sees, projected for a target of `pixelSize`, far to near.
  void Collect(const render::Camera& camera, Vec2 pixelSize, std::vector<ScreenTriangle>& out);
  // Collects and submits into `list`.
  void Draw(const render::Camera& camera, Vec2 pixelSize, render::DrawList& list);
  // Triangles submitted by the last Draw.
  size_t LastTriangleCount() const { return _lastTriangles; }

 private:
  struct Target {
    Ref<const render::Camera> camera;
    DepthRaster raster;
  };
  DepthRaster& RasterFor(const render::Camera& camera);

  World* _world = nullptr;
  Connection _pass;
  std::vector<ScreenTriangle> _triangles;
  std::vector<std::unique_ptr<Target>> _targets;
  size_t _lastTriangles = 0;
};

}  // namespace engine::scene3d
