#pragma once
#include <map>
#include <utility>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/RetainedScreen.h"
#include "engine/render/SdlDrawListRenderer.h"

namespace engine {
class World;
}

namespace engine::render {

class Camera;

// Draws what a world shows, in order, through one SdlDrawListRenderer:
//  - the active cameras that render to the screen, in ascending depth: each clears (when it
//    clears colour), then draws the 2D world layer on its culling mask (SpriteRenderer, by
//    sorting order), the passes of CameraPasses (the 3D layer) and the canvases bound to it;
//  - then the overlay canvases on top.
// Cameras with a target texture render into that texture instead (share images), read back
// into its pixels.
// The screen is retained: what it showed last stays in the drawer's output, and a frame draws
// again only the pixels that changed (nothing when nothing did). Whoever else draws into that
// output calls InvalidateScreen.
class WorldRenderer {
 public:
  explicit WorldRenderer(SdlDrawListRenderer& drawer) : _drawer(drawer) {}
  ~WorldRenderer();
  WorldRenderer(const WorldRenderer&) = delete;
  WorldRenderer& operator=(const WorldRenderer&) = delete;

  // Draws the world's screen into the drawer's output, `width` x `height` pixels; says what of
  // the output it drew.
  RetainedScreen::Plan DrawScreen(World& world, int width, int height);
  // The next screen is drawn whole.
  void InvalidateScreen() { _screen.Invalidate(); }
  // Renders `camera` once into its target texture, whatever its active state (a share camera
  // is kept inactive and rendered on demand). False without a target or when SDL fails.
  bool RenderCamera(World& world, const Camera& camera);
  // Renders every active camera that has a target texture, as each frame does before the screen.
  void RenderTargetCameras(World& world);

  const DrawList& LastDrawList() const {
    return _screen.StepCount() ? _screen.Steps()[_screen.StepCount() - 1].list : _list;
  }
  size_t LastTriangleCount() const { return _triangles; }

 private:
  void DrawCamera(World& world, const Camera& camera, Vec2 size, int targetHeight);
  // A camera's list (its clear is the caller's).
  void BuildCameraList(World& world, const Camera& camera, Vec2 size, DrawList& list);
  struct SDL_Texture* TargetFor(int width, int height);

  SdlDrawListRenderer& _drawer;
  DrawList _list;
  RetainedScreen _screen;
  std::vector<uint8_t> _staging;
  size_t _triangles = 0;
  std::map<std::pair<int, int>, struct SDL_Texture*> _targets;
};

}  // namespace engine::render
