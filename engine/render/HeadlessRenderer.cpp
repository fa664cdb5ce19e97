/*
 * Renders a world or a draw list into memory with SDL's software renderer and hands the result out
 * as a texture. Render sets the screen size, draws the cameras and copies back just the part that
 * was redrawn; RenderDrawList replaces the whole picture. Without a renderer the drawing calls
 * return early.
 */
#include "engine/render/HeadlessRenderer.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/render/SdlDrawListRenderer.h"
#include "engine/render/SdlRuntime.h"
#include "engine/render/WorldRenderer.h"

namespace engine::render {

HeadlessRenderer::HeadlessRenderer(int width, int height)
    : _width(std::max(1, width)),
      _height(std::max(1, height)),
      _frame(std::make_shared<Texture>(_width, _height)) {
  if (SdlRuntime::EnsureCore()) {
    _surface = SDL_CreateRGBSurfaceWithFormat(0, _width, _height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (_surface) _renderer = SDL_CreateSoftwareRenderer(_surface);
  }
  if (!_renderer)
    Log::Error(std::string("HeadlessRenderer: cannot create a software renderer: ") +
               SDL_GetError());
  // Built even when the renderer is null, so InvalidateScreen and LastTriangleCount have an object
  // to call.
  _drawer = std::make_unique<SdlDrawListRenderer>(_renderer, _surface);
  _world = std::make_unique<WorldRenderer>(*_drawer);
}

HeadlessRenderer::~HeadlessRenderer() {
  // Taken down in reverse order of creation: the world renderer uses the drawer, and the SDL
  // renderer draws into the surface.
  _world.reset();
  _drawer.reset();  // its textures belong to the renderer
  if (_renderer) SDL_DestroyRenderer(_renderer);
  if (_surface) SDL_FreeSurface(_surface);
}

void HeadlessRenderer::ReadBack() {
  _drawer->ReadPixels(*_frame);
  _drawer->EndFrame();
}

// The same texture is returned each time, so a caller holding on to it sees the next frame replace
// the picture.
TexturePtr HeadlessRenderer::Render(World& world) {
  if (!_renderer) return _frame;
  auto& screen = world.Service<ScreenState>();
  // Set before drawing, because a camera without a target texture takes its pixel size from here.
  screen.width = _width;
  screen.height = _height;
  _world->RenderTargetCameras(world);
  const RetainedScreen::Plan plan = _world->DrawScreen(world, _width, _height);
  _lastUpdate = plan;
  // The picture keeps what did not change: read back only what was drawn.
  if (plan.kind == RetainedScreen::Kind::Full)
    _drawer->ReadPixels(*_frame);
  else if (plan.kind == RetainedScreen::Kind::Region)
    _drawer->ReadPixels(*_frame, plan.region);
  // Ends the frame even when nothing was read back.
  _drawer->EndFrame();
  return _frame;
}

bool HeadlessRenderer::RenderCamera(World& world, const Camera& camera) {
  return _renderer && _world->RenderCamera(world, camera);
}

void HeadlessRenderer::InvalidateScreen() { _world->InvalidateScreen(); }

TexturePtr HeadlessRenderer::RenderDrawList(const DrawList& list, Color clear) {
  if (!_renderer) return _frame;
  _world->InvalidateScreen();  // drawn over the retained screen
  _drawer->Clear(clear);
  // The height is passed along with the list, whose pixels count from the bottom.
  _drawer->Draw(list, _height);
  ReadBack();
  return _frame;
}

bool HeadlessRenderer::SaveScreenshot(const std::string& path) const {
  // Saves the last picture read back, without drawing anything new.
  return _frame->SavePNG(path);
}

size_t HeadlessRenderer::LastTriangleCount() const { return _world->LastTriangleCount(); }

}  // namespace engine::render
