#pragma once
#include <memory>
#include <string>

#include "engine/render/DrawList.h"
#include "engine/render/RetainedScreen.h"
#include "engine/render/Texture.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine {
class World;
}

namespace engine::render {

class Camera;
class SdlDrawListRenderer;
class WorldRenderer;

// Draws a world into an RGBA picture with SDL's software renderer: no window, no display.
// The renderer draws in its native ARGB8888; the picture is converted on read-back, and only
// the part of it that a frame drew again is read back.
// Tests, screenshots and share images use it; it draws the same pixels as a window would.
// The app loop (or test) calls Render after World::Frame; nothing is hooked into the world.
class HeadlessRenderer {
 public:
  HeadlessRenderer(int width, int height);
  ~HeadlessRenderer();
  HeadlessRenderer(const HeadlessRenderer&) = delete;
  HeadlessRenderer& operator=(const HeadlessRenderer&) = delete;

  bool Ok() const { return _renderer != nullptr; }
  int Width() const { return _width; }
  int Height() const { return _height; }

  // The renderer is the world's screen: sets the world's screen size to its own, renders the
  // active cameras with target textures, then the screen, and returns the picture (one
  // texture owned by the renderer, updated in place by each call).
  TexturePtr Render(World& world);
  // Renders a camera once into its target texture (any size; share images are 1125 x 2000).
  bool RenderCamera(World& world, const Camera& camera);
  // The next Render draws the whole screen again.
  void InvalidateScreen();
  // What the last Render drew of the screen: nothing, a region or all of it.
  const RetainedScreen::Plan& LastUpdate() const { return _lastUpdate; }
  // Draws a hand-made list over `clear` (tests and tools).
  TexturePtr RenderDrawList(const DrawList& list, Color clear = Color::Black());
  // The last picture as a PNG file.
  bool SaveScreenshot(const std::string& path) const;
  TexturePtr LastFrame() const { return _frame; }

  SdlDrawListRenderer& Drawer() { return *_drawer; }
  size_t LastTriangleCount() const;

 private:
  void ReadBack();

  int _width, _height;
  SDL_Surface* _surface = nullptr;
  SDL_Renderer* _renderer = nullptr;
  std::unique_ptr<SdlDrawListRenderer> _drawer;
  std::unique_ptr<WorldRenderer> _world;
  TexturePtr _frame;
  RetainedScreen::Plan _lastUpdate;
};

}  // namespace engine::render
